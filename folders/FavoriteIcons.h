// The icons of Internet favorites: a shortcut (".url") names its icon in its own
// "InternetShortcut" section; a channel folder names it in its "Desktop.Ini", section
// "channel", as a "file://" address, and carries the folder icon as well. As for folders,
// the first change records the icon before it in the file's "Lumivista" section.
//
// The setters end silently at the first refused write; the restores raise FileError
// "Unable to write to <file>". redrawList repaints the favorites list (may be empty).
#pragma once

#include "folders/ChannelIconText.h"

#include <functional>
#include <string>

namespace lv {

using RedrawList = std::function<void()>;

void SetShortcutIcon(const std::wstring& shortcut, const std::wstring& iconFile, int iconIndex,
                     const RedrawList& redrawList);
// Only a shortcut the program changed is written; no attribute change, no shell notice.
void RestoreShortcutIcon(const std::wstring& shortcut, const RedrawList& redrawList);
// The icon the shortcut names; icon left as the caller had it when the file is missing.
void ReadShortcutIcon(const std::wstring& shortcut, ChannelIcon& icon);

// A source that is not an icon or cursor file is written with index 0 and marked
// "DeleteIcon" 1. Changes are made as RestoreChannelIcon then SetChannelIcon, so that the
// record always holds the icon from before the program's first change.
void SetChannelIcon(const std::wstring& desktopIni, const std::wstring& iconFile, int iconIndex);
// Puts the recorded "channel" icon and folder icon back; the folder keeps its system
// attribute (a channel needs it).
void RestoreChannelIcon(const std::wstring& desktopIni, const RedrawList& redrawList);
void ReadChannelIcon(const std::wstring& desktopIni, ChannelIcon& icon);

} // namespace lv
