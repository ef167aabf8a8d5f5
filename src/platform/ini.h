#pragma once
// Local INI files. A write is write, sync, rename, and keeps keys it does not know. A file that
// exists but cannot be read is never overwritten with defaults. A failed write is reported.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace cf {

class IniFile {
 public:
  // Opens `path`: reads it when it exists. When it exists but cannot be read, the file is marked
  // unreadable and close() will not write over it.
  explicit IniFile(std::filesystem::path path);

  bool readable() const { return readable_; }
  bool has(std::string_view section, std::string_view key) const;
  // The stored text read as a number; `def` when missing or not a number.
  double read_real(std::string_view section, std::string_view key, double def) const;
  std::string read_string(std::string_view section, std::string_view key,
                          std::string_view def) const;
  void write_real(std::string_view section, std::string_view key, double value);
  void write_string(std::string_view section, std::string_view key, std::string_view value);
  void remove_key(std::string_view section, std::string_view key);

  // Writes the file when anything changed. Returns false, with a reason, when the write failed
  // or the file was unreadable.
  bool close(std::string* error = nullptr);

 private:
  std::filesystem::path path_;
  std::map<std::string, std::map<std::string, std::string>> data_;
  std::string original_text_;  // kept so unknown content (comments, order) survives a rewrite
  bool readable_ = true;
  bool dirty_ = false;
};

// Who may read a written file. OwnerOnly holds from the first byte: the temporary file is made
// with that mode, so a secret is never readable by others, not even for a moment.
enum class FileAccess : std::uint8_t { Shared, OwnerOnly };

// Writes `bytes` to `path` by write, sync and rename; false with a reason when it fails.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error = nullptr, FileAccess access = FileAccess::Shared);

}  // namespace cf
