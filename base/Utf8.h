// UTF-8 text for std::exception::what() of the program's own error types, which keep the
// wide message for display.
#pragma once

#include <string>

namespace lv {

std::string ToUtf8(const std::wstring& text);

} // namespace lv
