#include "folders/ListText.h"

#include <windows.h>

namespace lv {

namespace {

std::wstring MapCase(std::wstring text, DWORD flag) {
    if (!text.empty())
        LCMapStringEx(LOCALE_NAME_INVARIANT, flag, text.data(), static_cast<int>(text.size()), text.data(),
                      static_cast<int>(text.size()), nullptr, nullptr, 0);
    return text;
}

} // namespace

std::wstring LowerText(std::wstring text) {
    return MapCase(std::move(text), LCMAP_LOWERCASE);
}

std::wstring UpperText(std::wstring text) {
    return MapCase(std::move(text), LCMAP_UPPERCASE);
}

std::wstring ApplyTextCase(const std::wstring& name, TTextCase textCase) {
    switch (textCase) {
    case TTextCase::tcLowerCase:
        return LowerText(name);
    case TTextCase::tcUpperCase:
        return UpperText(name);
    case TTextCase::tcAuto: {
        std::wstring text = LowerText(name);
        bool wordStart = true;
        for (wchar_t& c : text) {
            if (wordStart)
                c = UpperText(std::wstring(1, c))[0];
            wordStart = c == L' ' || c == L'\\';
        }
        return text;
    }
    case TTextCase::tcNone:
        break;
    }
    return name;
}

wchar_t DriveLetterCase(wchar_t letter, TTextCase textCase) {
    const std::wstring one(1, letter);
    return (textCase == TTextCase::tcLowerCase ? LowerText(one) : UpperText(one))[0];
}

std::vector<std::wstring> ParseFileMasks(const std::wstring& fileMask) {
    std::vector<std::wstring> masks;
    std::wstring current;
    bool quoted = false;
    for (wchar_t c : fileMask) {
        if (c == L'"') {
            quoted = !quoted;
        } else if (!quoted && (c == L' ' || c == L',')) {
            if (!current.empty())
                masks.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        masks.push_back(std::move(current));
    if (masks.empty())
        masks.push_back(L"*.*");
    return masks;
}

} // namespace lv
