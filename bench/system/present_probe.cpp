// Loaded into the game with LD_PRELOAD to time it from outside: every presented frame passes
// through here. The first present and every 30th after it append one line to the file named by
// CF_PROBE_FILE: the frame count, the wall clock (ns since the epoch), the process's CPU time
// over all threads (ns) and its peak resident size (KiB). The game itself is not changed.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long peak_kib() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f) != nullptr)
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  std::fclose(f);
  return kib;
}

int probe_fd() {
  static const int fd = [] {
    const char* name = std::getenv("CF_PROBE_FILE");
    return name == nullptr ? -1 : open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }();
  return fd;
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
  using Present = void (*)(void*);
  static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static long long frames = 0;
  next(renderer);
  ++frames;
  if (frames != 1 && frames % 30 != 0) return;
  const int fd = probe_fd();
  if (fd < 0) return;
  char line[128];
  const int n =
      std::snprintf(line, sizeof line, "%lld %lld %lld %ld\n", frames, nanoseconds(CLOCK_REALTIME),
                    nanoseconds(CLOCK_PROCESS_CPUTIME_ID), peak_kib());
  if (n > 0) (void)!write(fd, line, static_cast<std::size_t>(n));
}
