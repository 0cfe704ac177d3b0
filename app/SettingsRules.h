// The small decisions of the settings load and save, apart from any window or registry
// call so that they can be checked on their own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace lv {

// The sizes of the "Icon Cache Size:" box, in item order.
constexpr int kCacheSizes[] = {1024, 2048, 4096, 8192};

// Item shown for a cache size read from Windows: 2048, 4096 and 8192 show themselves,
// anything else 1024; an unreadable value shows 2048.
int CacheSizeItem(std::optional<int> sizeRead);
int CacheSizeOfItem(int item);

// Items of the wallpaper style box.
enum WallpaperStyleItem { kStyleTile = 0, kStyleCenter = 1, kStyleStretch = 2 };
// "Center"; "Tile" when TileWallpaper is 1, else "Stretch" when WallpaperStyle is 2;
// "Tile" when either could not be read.
int WallpaperStyleItemFor(std::optional<int> tileWallpaper, std::optional<int> wallpaperStyle);

// The desktop is a web page when the fifth byte of "shellstate" is 0x63 or 0x13.
bool DesktopIsWebPageFrom(const unsigned char* shellState, std::size_t size);

// "Shell Icon BPP" / "Shell Icon Size" as stored: a text that is not a whole number
// counts as the default.
int WholeNumberOr(const std::wstring& text, int def);

// The autostart command: the program's path in double quotes, so that a path with spaces
// cannot be taken for a shorter program, then " /x" for a run-then-exit start.
std::wstring AutostartCommand(const std::wstring& programPath, bool runThenExit);

// Colour rule of the desktop icon captions: the background to send, or nothing to send.
// -1 asks for a transparent background.
std::optional<int> IconTextBackgroundToSend(int text, int background, bool transparent);

// The timer's test: the shell's colours (shellText, shellBack) no longer show the choice.
bool IconTextColoursNeedReapply(int chosenText, int chosenBack, bool transparent, int shellText,
                                int shellBack);

// The drive root of a path: its first character and ":\".
std::wstring DriveRootOf(const std::wstring& path);

} // namespace lv
