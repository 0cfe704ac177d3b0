#include "app/SettingsRules.h"

namespace lv {

int CacheSizeItem(std::optional<int> sizeRead) {
    if (!sizeRead)
        return 1;
    for (int item = 1; item < 4; ++item)
        if (*sizeRead == kCacheSizes[item])
            return item;
    return 0;
}

int CacheSizeOfItem(int item) {
    return item >= 0 && item < 4 ? kCacheSizes[item] : kCacheSizes[0];
}

int WallpaperStyleItemFor(std::optional<int> tileWallpaper, std::optional<int> wallpaperStyle) {
    if (!tileWallpaper || !wallpaperStyle)
        return kStyleTile;
    if (*tileWallpaper == 1)
        return kStyleTile;
    if (*wallpaperStyle == 2)
        return kStyleStretch;
    return kStyleCenter;
}

bool DesktopIsWebPageFrom(const unsigned char* shellState, std::size_t size) {
    return size > 4 && (shellState[4] == 0x63 || shellState[4] == 0x13);
}

int WholeNumberOr(const std::wstring& text, int def) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    if (i == text.size())
        return def;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return def;
        n = n * 10 + (text[i] - L'0');
        if (n > 0x7fffffffLL)
            return def;
    }
    return static_cast<int>(negative ? -n : n);
}

std::wstring AutostartCommand(const std::wstring& programPath, bool runThenExit) {
    std::wstring command = L"\"" + programPath + L"\"";
    if (runThenExit)
        command += L" /x";
    return command;
}

std::optional<int> IconTextBackgroundToSend(int text, int background, bool transparent) {
    if (transparent)
        return -1;
    if ((text != 0 || background != 0) && text != background)
        return background;
    return std::nullopt;
}

bool IconTextColoursNeedReapply(int chosenText, int chosenBack, bool transparent, int shellText,
                                int shellBack) {
    if (!transparent && chosenText == 0 && chosenBack == 0)
        return false;
    return chosenText != shellText || (!transparent && chosenBack != shellBack);
}

std::wstring DriveRootOf(const std::wstring& path) {
    if (path.empty())
        return L"";
    return std::wstring(1, path[0]) + L":\\";
}

} // namespace lv
