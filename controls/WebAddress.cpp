/*
 * Hands an address to the shell only after checking its scheme, so a file path or program name is
 * refused before ShellExecuteW sees it.
 */
#include "controls/WebAddress.h"

#include <windows.h>
#include <shellapi.h>

#include <cwctype>

namespace lv {

namespace {

bool StartsWithIgnoringCase(const std::wstring& text, const wchar_t* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != L'\0'; ++i)
        if (i >= text.size() || std::towlower(text[i]) != prefix[i])
            return false;
    return text.size() > i;
}

} // namespace

bool IsWebAddress(const std::wstring& text) {
    return StartsWithIgnoringCase(text, L"http://") || StartsWithIgnoringCase(text, L"https://");
}

bool OpenWebAddress(const std::wstring& address) {
    if (!IsWebAddress(address))
        return false;
    HINSTANCE result = ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports success as a value above 32; smaller ones are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace lv
