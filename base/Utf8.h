// UTF-8 text: what() of the program's own error types (which keep the wide message for
// display), what() of other errors turned back for display, console output.
#pragma once

#include <string>

namespace lv {

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

} // namespace lv
