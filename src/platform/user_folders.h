#pragma once
// The folders that the system keeps for a user's data, so that saves never land beside the program.
#include <filesystem>
#include <string_view>
#include <vector>

namespace cf {

// The user's application-data folder with `app` inside it: %APPDATA% on Windows,
// $XDG_DATA_HOME (or ~/.local/share) elsewhere. Empty when the system names none.
std::filesystem::path user_data_folder(std::string_view app);
// Whether this user may create files in the folder.
bool folder_writable(const std::filesystem::path& folder);
// Folders where the system keeps installed fonts.
std::vector<std::filesystem::path> system_font_folders();

}  // namespace cf
