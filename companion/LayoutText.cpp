#include "companion/LayoutText.h"

#include <optional>

namespace lvcompanion {

namespace {

std::wstring Escaped(const std::wstring& label) {
    std::wstring out;
    for (wchar_t c : label) {
        if (c == L'\\')
            out += L"\\\\";
        else if (c == L'\n')
            out += L"\\n";
        else if (c == L'\r')
            out += L"\\r";
        else
            out += c;
    }
    return out;
}

// nullopt for an escape the writer never makes.
std::optional<std::wstring> Unescaped(std::wstring_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case L'\\':
            out += L'\\';
            break;
        case L'n':
            out += L'\n';
            break;
        case L'r':
            out += L'\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// "screen,x,y,label"; nullopt when the line does not read.
std::optional<LayoutPlace> ParseLine(std::wstring_view line) {
    std::size_t fields[3];
    std::size_t from = 0;
    for (std::size_t& comma : fields) {
        comma = line.find(L',', from);
        if (comma == std::wstring_view::npos)
            return std::nullopt;
        from = comma + 1;
    }
    const auto screen = ParseDecimal(std::wstring(line.substr(0, fields[0])));
    const auto x = ParseDecimal(std::wstring(line.substr(fields[0] + 1, fields[1] - fields[0] - 1)));
    const auto y = ParseDecimal(std::wstring(line.substr(fields[1] + 1, fields[2] - fields[1] - 1)));
    auto label = Unescaped(line.substr(fields[2] + 1));
    if (!screen || *screen < 0 || !x || !y || !label)
        return std::nullopt;
    return LayoutPlace{std::move(*label), *screen, *x, *y};
}

} // namespace

std::wstring FormatLayout(const DesktopLayout& layout) {
    std::wstring text;
    for (const LayoutPlace& place : layout) {
        text += std::to_wstring(place.screen) + L"," + FormatPosition(place.x, place.y) + L"," +
                Escaped(place.label) + L"\n";
    }
    return text;
}

DesktopLayout ParseLayout(const std::wstring& text) {
    DesktopLayout layout;
    const std::wstring_view all(text);
    std::size_t start = 0;
    while (start < all.size() && layout.size() < kMostLayoutPlaces) {
        std::size_t end = all.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = all.size();
        if (auto place = ParseLine(all.substr(start, end - start)))
            layout.push_back(std::move(*place));
        start = end + 1;
    }
    return layout;
}

} // namespace lvcompanion
