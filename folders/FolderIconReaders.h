// Where the Directories and Internet Favorites pages read the icons in force: a folder's
// "Desktop.Ini", a drive's "autorun.Inf" and per-letter "DriveIcons" key, an Internet
// shortcut and a channel folder's "Desktop.Ini". "Extract Icon" takes them from here.
#pragma once

#include "editing/ExtractIcon.h"

namespace lv {

class FolderIconReaders : public FolderIconSources {
public:
    std::wstring DriveIconLocation(wchar_t letter) override;
    std::wstring AutorunIcon(const std::wstring& autorunInf) override;
    std::wstring FolderIconFile(const std::wstring& desktopIni, const std::wstring& def) override;
    void ReadShortcutIcon(const std::wstring& shortcut, std::wstring& file, int& index) override;
    void ReadChannelIcon(const std::wstring& desktopIni, std::wstring& file, int& index) override;
};

} // namespace lv
