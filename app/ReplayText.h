#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Words of a replay file. Free text (key names, setting keys and texts, host messages) is
// written as one word: bytes that would split or end it (space, control bytes, '"', '#') and
// '%' itself become %XX; everything else, UTF-8 included, stays as it is, so ordinary names
// stay readable. The empty text is written "".
std::string encodeWord(std::string_view text);
// Nothing for a malformed escape.
std::optional<std::string> decodeWord(std::string_view word);

// Shortest forms that read back to the same value.
std::string formatFloat(float v);
std::string formatDouble(double v);

}  // namespace app
