#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cf {

// Standard Base64 with padding; nullopt when the text is not Base64.
std::optional<std::string> base64_decode(std::string_view text);
std::string base64_encode(std::string_view bytes);

}  // namespace cf
