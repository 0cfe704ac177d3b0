/*
 * Converts between the text that themes and the registry hold and the values the program works
 * with: colours, metrics bytes, paths and wallpaper styles. Numbers go through DecimalOrZero,
 * which turns malformed text into 0 instead of failing, and the colour and metrics parsers then
 * keep the low byte. The path functions work on the text alone and never check that a file exists.
 * No state is shared, so the functions can be called in any order.
 */
#include "themes/ThemeText.h"

#include "catalogue/IconLocation.h"

#include <climits>

namespace lv {

int DecimalOrZero(std::wstring_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    // Covers the empty text as well as a lone sign.
    if (i == text.size())
        return 0;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return 0;
        // The limit below is 2147483648, one more than INT_MAX, so that "-2147483648" gets through
        // the loop. Without a minus sign that same number is turned into 0 by the final range
        // check.
        n = n * 10 + (text[i] - L'0');
        // The limit is checked at every digit, so n never overflows.
        if (n > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        n = -n;
    return n < INT_MIN || n > INT_MAX ? 0 : static_cast<int>(n);
}

namespace {

std::uint32_t LowByte(std::wstring_view text) {
    // The cast to unsigned makes negative numbers wrap: "-1" gives 255, "256" gives 0 and "300"
    // gives 44.
    return static_cast<std::uint32_t>(DecimalOrZero(text)) & 0xFF;
}

// Takes the text before the first space off the front of rest, with the space; all of it
// when there is no space, or none of it when wholeWhenNoSpace is false.
std::wstring_view TakeBeforeSpace(std::wstring_view& rest, bool wholeWhenNoSpace) {
    std::size_t space = rest.find(L' ');
    if (space == std::wstring_view::npos) {
        // rest is left untouched here, so the next call sees the same text again.
        if (!wholeWhenNoSpace)
            return {};
        std::wstring_view all = rest;
        rest = {};
        return all;
    }
    std::wstring_view part = rest.substr(0, space);
    rest.remove_prefix(space + 1);
    return part;
}

std::wstring FormatBytes(const std::vector<std::uint8_t>& bytes, bool spaceBefore) {
    std::wstring text;
    // A byte takes at most three digits and one space, so four characters each are enough to avoid
    // growing the text.
    text.reserve(bytes.size() * 4);
    for (std::uint8_t b : bytes) {
        if (spaceBefore)
            text += L' ';
        text += std::to_wstring(b);
        if (!spaceBefore)
            text += L' ';
    }
    return text;
}

// Replaces the first occurrence of macro in value by dir.
void ReplaceMacro(std::wstring& value, const std::wstring& macro, const std::wstring& dir) {
    std::size_t at = value.find(macro);
    if (at != std::wstring::npos)
        value.replace(at, macro.size(), dir);
}

} // namespace

std::uint32_t ParseColorTriple(std::wstring_view text) {
    std::wstring_view rest = text;
    // "255 128 64" gives 255 + 128 * 256 + 64 * 65536 = 4227327. For "255" alone the first two
    // calls take nothing and the third takes it all as blue. Two spaces in a row make an empty
    // part: "1  2" is red 1, green 0, blue 2.
    std::uint32_t red = LowByte(TakeBeforeSpace(rest, false));
    std::uint32_t green = LowByte(TakeBeforeSpace(rest, false));
    std::uint32_t blue = LowByte(TakeBeforeSpace(rest, true));
    return red | (green << 8) | (blue << 16);
}

std::vector<std::uint8_t> ParseMetricsBytes(std::wstring_view text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    std::size_t filled = 0;
    std::size_t i = 0;
    while (i < text.size() && filled < size) {
        if (text[i] == L' ') {
            ++i;
            continue;
        }
        std::size_t end = text.find(L' ', i);
        if (end == std::wstring_view::npos)
            end = text.size();
        // With size 6, "1 2 3 4 300 x" fills 1 2 3 4 44 0, and the size step below turns that into
        // 6 0 0 0 44 0.
        bytes[filled++] = static_cast<std::uint8_t>(LowByte(text.substr(i, end - i)));
        i = end;
    }
    // Done last so that the size wins over the text. The b < size test keeps a structure shorter
    // than four bytes within its buffer.
    for (std::size_t b = 0; b < 4 && b < size; ++b)
        bytes[b] = static_cast<std::uint8_t>((size >> (8 * b)) & 0xFF);
    return bytes;
}

std::wstring FormatSpaceBeforeBytes(const std::vector<std::uint8_t>& bytes) {
    return FormatBytes(bytes, true);
}

std::wstring FormatSpaceAfterBytes(const std::vector<std::uint8_t>& bytes) {
    return FormatBytes(bytes, false);
}

std::wstring ExpandThemePath(const std::wstring& value, const ThemeDirs& dirs) {
    std::wstring result = value;
    ReplaceMacro(result, L"%WinDir%", dirs.windowsDir);
    ReplaceMacro(result, L"%ThemeDir%", dirs.themeDir);
    return result;
}

std::wstring ApplierDirFromCommand(std::wstring command) {
    std::size_t parameter = command.find(L"%1");
    if (parameter != std::wstring::npos)
        command.resize(parameter);
    // A program path with blanks is registered in quotation marks; the directory is the
    // path without them.
    std::erase(command, L'"');
    // The upper-cased copy serves the search only; the directory is cut from command and keeps its
    // own case.
    const std::wstring upper = AsciiUpper(command);
    if (upper.find(L"PLUS!") == std::wstring::npos || upper.find(L"THEMES.EXE") == std::wstring::npos)
        return {};
    std::size_t slash = command.rfind(L'\\');
    if (slash == std::wstring::npos)
        return {};
    return command.substr(0, slash) + L"\\";
}

bool IsJpegWallpaper(const std::wstring& path) {
    std::size_t dot = path.rfind(L'.');
    // A dot before the last separator belongs to a folder: "C:\a.jpg\file" has no extension.
    std::size_t folder = path.find_last_of(L"\\:");
    if (dot == std::wstring::npos || (folder != std::wstring::npos && folder > dot))
        return false;
    return AsciiUpper(path.substr(dot)) == L".JPG";
}

PathParts SplitDirectoryPart(const std::wstring& path) {
    // The separator stays with the directory, so directory + name is again the whole path:
    // "C:pic.bmp" splits into "C:" and "pic.bmp".
    std::size_t cut = path.find_last_of(L"\\:");
    if (cut == std::wstring::npos)
        return {L"", path};
    return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

WallpaperStyleValues WallpaperStyleToValues(TWallpaperStyle style) {
    switch (style) {
    case TWallpaperStyle::wlpsTile:
        return {L"1", L"0"};
    case TWallpaperStyle::wlpsStretch:
        return {L"0", L"2"};
    case TWallpaperStyle::wlpsCenter:
        break;
    }
    return {L"0", L"0"};
}

TWallpaperStyle WallpaperStyleFromValues(int tileWallpaper, int wallpaperStyle) {
    // Only the low byte decides, so 256 is not tile and goes on to the stretch test.
    if ((tileWallpaper & 0xFF) != 0)
        return TWallpaperStyle::wlpsTile;
    if (wallpaperStyle == 2)
        return TWallpaperStyle::wlpsStretch;
    return TWallpaperStyle::wlpsCenter;
}

} // namespace lv
