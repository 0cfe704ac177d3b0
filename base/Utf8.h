// UTF-8 text: for std::exception::what() of the program's own error types, which keep the
// wide message for display, and for names stored in UTF-8 in the program's own files.
#pragma once

#include <string>

namespace lv {

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

} // namespace lv
