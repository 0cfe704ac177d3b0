#include "folders/ListText.h"

#include <windows.h>

namespace lv {

namespace {

void MapCaseFrom(std::wstring& text, std::size_t from, DWORD flag) {
    if (from < text.size()) {
        const int n = static_cast<int>(text.size() - from);
        LCMapStringW(LOCALE_INVARIANT, flag, text.data() + from, n, text.data() + from, n);
    }
}

std::wstring MapCase(std::wstring text, DWORD flag) {
    MapCaseFrom(text, 0, flag);
    return text;
}

} // namespace

std::wstring LowerText(std::wstring text) {
    return MapCase(std::move(text), LCMAP_LOWERCASE);
}

std::wstring UpperText(std::wstring text) {
    return MapCase(std::move(text), LCMAP_UPPERCASE);
}

void ApplyTextCaseFrom(std::wstring& text, std::size_t from, TTextCase textCase) {
    switch (textCase) {
    case TTextCase::tcLowerCase:
        MapCaseFrom(text, from, LCMAP_LOWERCASE);
        break;
    case TTextCase::tcUpperCase:
        MapCaseFrom(text, from, LCMAP_UPPERCASE);
        break;
    case TTextCase::tcAuto: {
        MapCaseFrom(text, from, LCMAP_LOWERCASE);
        bool wordStart = true;
        for (std::size_t i = from; i < text.size(); ++i) {
            if (wordStart)
                LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, &text[i], 1, &text[i], 1);
            wordStart = text[i] == L' ' || text[i] == L'\\';
        }
        break;
    }
    case TTextCase::tcNone:
        break;
    }
}

std::wstring ApplyTextCase(const std::wstring& name, TTextCase textCase) {
    std::wstring text = name;
    ApplyTextCaseFrom(text, 0, textCase);
    return text;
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
            // The quotes themselves are dropped, so "my file.*",*.txt gives the two masks my
            // file.* and *.txt.
            quoted = !quoted;
        } else if (!quoted && (c == L' ' || c == L',')) {
            if (!current.empty())
                masks.push_back(std::move(current));
            // A moved-from string has no promised content, so it is emptied before the next mask.
            // Separators in a row add no empty masks.
            current.clear();
        } else {
            current += c;
        }
    }
    // The last mask has no separator after it. An unclosed quote simply runs to the end of the
    // text.
    if (!current.empty())
        masks.push_back(std::move(current));
    if (masks.empty())
        masks.push_back(L"*.*");
    return masks;
}

} // namespace lv
