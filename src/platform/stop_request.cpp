#include "platform/stop_request.h"

#include "platform/broken_pipes.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#else
#include <pthread.h>
#endif

#include <csignal>

namespace cf {

#ifdef _WIN32

namespace {

// The console calls its handler with no context, so the event it sets is the process's one.
struct ConsoleStop {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> received{0};
};

ConsoleStop& console_stop() {
  static ConsoleStop stop;
  return stop;
}

BOOL WINAPI on_console_event(DWORD type) {
  console_stop().received = type;
  SetEvent(console_stop().event);
  // Windows ends the process when a close or shut-down handler returns: wait for the stop.
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

StopRequest::StopRequest() {
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

StopRequest::~StopRequest() {
  SetConsoleCtrlHandler(on_console_event, FALSE);
}

int StopRequest::wait() {
  WaitForSingleObject(console_stop().event, INFINITE);
  // Numbered as the signals that mean the same elsewhere.
  DWORD type = console_stop().received.load();
  return type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
}

#else

namespace {
sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}
}  // namespace

StopRequest::StopRequest() {
  sigset_t set = stop_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  ignore_broken_pipes();
}

StopRequest::~StopRequest() {
  sigset_t set = stop_signals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int StopRequest::wait() {
  sigset_t set = stop_signals();
  int received = 0;
  sigwait(&set, &received);
  return received;
}

#endif

}  // namespace cf
