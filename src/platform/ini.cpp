/*
 * Loads an INI file into a map of sections, answers reads and takes changes there, and touches the
 * disk again only in close(). The constructor also keeps the text as read; close() parses that
 * text afresh, brings it in line with the map and hands the result to write_file_atomically(). A
 * file that fails to load or parse clears readable_, and from then on close() refuses to write.
 * Changes still in the map when the object goes away without close() are lost.
 */
#include "platform/ini.h"

#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <fmt/format.h>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/base/path_text.h"

namespace cf {
namespace {

// The temporary file is opened by its wide name on Windows, so that any folder name works.
#ifdef _WIN32
int open_new(const std::filesystem::path& file, FileAccess) {
  return ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int sync_file(int fd) {
  return ::_commit(fd);
}
#else
int open_new(const std::filesystem::path& file, FileAccess access) {
  // A left-over temporary file would keep its old mode: make the file anew.
  ::unlink(file.c_str());
  // The mode counts only when the call creates the file, so O_EXCL makes the call fail rather than
  // reuse a file that is still there.
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL,
                access == FileAccess::OwnerOnly ? 0600 : 0644);
}
int sync_file(int fd) {
  return ::fsync(fd);
}
#endif

// Removes a failed temporary file, keeping the error that explains the failure.
void discard(const std::filesystem::path& file) {
  int saved = errno;
  std::error_code ec;
  std::filesystem::remove(file, ec);
  errno = saved;
}

bool read_whole(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  // A missing file is no failure: the map starts empty, and close() creates the file once
  // something has been written.
  if (!std::filesystem::exists(path_, ec)) return;
  // On some systems a folder opens as a stream, so that case is asked about separately.
  if (!read_whole(path_, original_text_) || std::filesystem::is_directory(path_, ec)) {
    readable_ = false;
    return;
  }
  CSimpleIniA ini;
  ini.SetMultiKey(false);
  if (ini.LoadData(original_text_) < 0) {
    readable_ = false;
    return;
  }
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& s : sections) {
    auto& into = data_[s.pItem];
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(s.pItem, keys);
    for (const auto& k : keys)
      into[k.pItem] = ini.GetValue(s.pItem, k.pItem, "");
  }
}

bool IniFile::has(std::string_view section, std::string_view key) const {
  auto s = data_.find(std::string(section));
  return s != data_.end() && s->second.count(std::string(key)) != 0;
}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  auto s = data_.find(std::string(section));
  if (s == data_.end()) return std::string(def);
  auto k = s->second.find(std::string(key));
  return k == s->second.end() ? std::string(def) : k->second;
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
  if (!has(section, key)) return def;
  std::string text = read_string(section, key, "");
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && (*b == ' ' || *b == '\t'))
    ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
    --e;
  // from_chars takes a leading minus but no plus, so a plus is stepped over here.
  if (b < e && *b == '+') ++b;
  double v = 0;
  auto [end, err] = std::from_chars(b, e, v);
  // The whole text must be the number: " +2.5 " gives 2.5, while "12abc" stops before e and an
  // empty value has b == e, and both give def.
  if (err != std::errc() || end != e || b == e) return def;
  return v;
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
  // The "{}" form is the shortest text that reads back as the same double, so 0.1 is stored as
  // 0.1.
  write_string(section, key, fmt::format("{}", value));
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
  data_[std::string(section)][std::string(key)] = std::string(value);
  dirty_ = true;
}

void IniFile::remove_key(std::string_view section, std::string_view key) {
  auto s = data_.find(std::string(section));
  // Removing a key that is not there leaves dirty_ alone, so it causes no rewrite.
  if (s == data_.end() || s->second.erase(std::string(key)) == 0) return;
  dirty_ = true;
}

bool IniFile::close(std::string* error) {
  if (!readable_) {
    if (error != nullptr)
      *error = path_utf8(path_) + ": could not be read, so it was left as it was";
    return false;
  }
  if (!dirty_) return true;
  // The file as read keeps its comments, order and the keys this program does not know.
  CSimpleIniA ini;
  ini.SetMultiKey(false);
  if (!original_text_.empty()) ini.LoadData(original_text_);
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  // The constructor put every key of the text into the map, so a key found here but not there was
  // removed since and must go from the text too.
  for (const auto& s : sections) {
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(s.pItem, keys);
    for (const auto& k : keys)
      if (!has(s.pItem, k.pItem)) ini.Delete(s.pItem, k.pItem);
  }
  for (const auto& [section, keys] : data_)
    for (const auto& [key, value] : keys)
      ini.SetValue(section.c_str(), key.c_str(), value.c_str());
  std::string text;
  if (ini.Save(text) < 0) {
    if (error != nullptr) *error = path_utf8(path_) + ": could not be written";
    return false;
  }
  if (!write_file_atomically(path_, text, error)) return false;
  // The next close() merges into what is now on disk. After a failure dirty_ stays set, so a later
  // close() tries again.
  original_text_ = text;
  dirty_ = false;
  return true;
}

bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error, FileAccess access) {
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = path_utf8(path) + ": " + what + ": " + std::strerror(errno);
    return false;
  };
  std::filesystem::path tmp = path;
  // The temporary file lies in the target's own folder, since a rename replaces a file in one step
  // only within one file system.
  tmp += ".tmp";
  int fd = open_new(tmp, access);
  if (fd < 0) return fail("cannot create");
  std::size_t done = 0;
  // One write may take fewer bytes than asked: if 10 of 25 go out, the next round starts at byte
  // 10 with 15 left. Empty input skips the loop and leaves an empty file.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      discard(tmp);
      return fail("cannot write");
    }
    done += static_cast<std::size_t>(n);
  }
  // The bytes must be on disk before the rename, or a crash could leave the real name pointing at
  // incomplete content.
  if (sync_file(fd) != 0) {
    ::close(fd);
    discard(tmp);
    return fail("cannot sync");
  }
  if (::close(fd) != 0) {
    discard(tmp);
    return fail("cannot close");
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    discard(tmp);
    // The rename reports through ec, but fail() builds its reason from errno.
    errno = ec.value();
    return fail("cannot replace");
  }
#ifndef _WIN32
  // The rename itself lasts once the folder is synced.
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#endif
  return true;
}

}  // namespace cf
