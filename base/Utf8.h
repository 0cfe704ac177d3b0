// Wide text to and from 8-bit text: UTF-8 for std::exception::what() of the program's own
// error types (which keep the wide message for display) and for names stored in UTF-8 in
// the program's own files, and any Windows code page for the text files the program
// shares with others.
#pragma once

#include <string>
#include <string_view>

namespace lv {

// Characters the code page lacks become its default character ("?").
std::string ToCodePage(const std::wstring& text, unsigned codePage);
std::wstring FromCodePage(std::string_view bytes, unsigned codePage);
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

} // namespace lv
