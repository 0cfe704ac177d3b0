#include "companion/ItemIconFiles.h"

#include "base/Handles.h"
#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "companion/CompanionSettings.h"
#include "companion/IconHandles.h"
#include "formats/FileBytes.h"

#include <commctrl.h>

namespace lvcompanion {

std::optional<ItemParcel> ReadDesktopItem(HWND listView, int index) {
    if (!listView)
        return std::nullopt;
    int count = int(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
    if (index < 0 || index >= count)
        return std::nullopt;
    wchar_t label[kMaxLabelChars] = {};
    LVITEMW item{};
    item.mask = LVIF_IMAGE | LVIF_TEXT;
    item.iItem = index;
    item.pszText = label;
    item.cchTextMax = int(std::size(label));
    if (!SendMessageW(listView, LVM_GETITEMW, 0, LPARAM(&item)))
        return std::nullopt;
    label[std::size(label) - 1] = 0;
    auto imageList = reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
    lv::UniqueIcon icon(imageList ? ImageList_GetIcon(imageList, item.iImage, ILD_NORMAL) : nullptr);
    ItemParcel parcel;
    parcel.ico = IcoBytesFromIcon(icon.get());
    if (parcel.ico.empty() || parcel.ico.size() > kMaxItemIconBytes)
        return std::nullopt;
    parcel.label = label;
    return parcel;
}

bool WriteItemIconFiles(const ItemParcel& item, const std::wstring& folder) {
    if (folder.empty() || item.ico.empty())
        return false;
    // The program reads the label back as 8-bit text in the ANSI code page.
    std::string text;
    int length = WideCharToMultiByte(CP_ACP, 0, item.label.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length > 1) {
        text.resize(std::size_t(length));
        WideCharToMultiByte(CP_ACP, 0, item.label.c_str(), -1, text.data(), length, nullptr, nullptr);
        text.resize(std::size_t(length - 1));
    }
    text += "\r\n";
    bool iconWritten = lv::formats::WriteFileBytes(lv::JoinPath(folder, L"TempIcon.ico"), item.ico);
    bool textWritten = lv::formats::WriteFileBytes(
        lv::JoinPath(folder, L"TempIcon.txt"),
        lv::formats::Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return iconWritten && textWritten;
}

std::wstring HandOverFolder() {
    const std::wstring home = ReadHomeDir();
    return home.empty() ? home : lv::UsableHomeDirectory(home);
}

} // namespace lvcompanion
