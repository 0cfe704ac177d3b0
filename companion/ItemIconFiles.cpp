/*
 * Asks a list view for one row's label and image index, takes that picture from its normal image
 * list, and writes both to a folder. Everything is fetched and checked before the first write, so
 * an early failure touches neither file.
 */
#include "companion/ItemIconFiles.h"

#include "base/FileUtils.h"
#include "base/Handles.h"
#include "companion/IconHandles.h"
#include "formats/FileBytes.h"

#include <commctrl.h>

namespace lvcompanion {

bool WriteItemIconFiles(HWND listView, int index, const std::wstring& folder) {
    if (!listView || folder.empty())
        return false;
    int count = int(SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
    if (index < 0 || index >= count)
        return false;
    wchar_t label[260] = {};
    LVITEMW item{};
    item.mask = LVIF_IMAGE | LVIF_TEXT;
    item.iItem = index;
    item.pszText = label;
    item.cchTextMax = int(std::size(label));
    if (!SendMessageW(listView, LVM_GETITEMW, 0, LPARAM(&item)))
        return false;
    // The conversions below look for the terminator, so one is forced at the end of the buffer.
    label[std::size(label) - 1] = 0;
    auto imageList = reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0));
    lv::UniqueIcon icon(imageList ? ImageList_GetIcon(imageList, item.iImage, ILD_NORMAL) : nullptr);
    std::vector<std::uint8_t> ico = IcoBytesFromIcon(icon.get());
    if (ico.empty())
        return false;

    // The program reads the label back as 8-bit text in the ANSI code page.
    std::string text;
    int length = WideCharToMultiByte(CP_ACP, 0, label, -1, nullptr, 0, nullptr, nullptr);
    // The length includes the terminator: "abc" gives 4 and is cut back to 3. An empty label (1)
    // or a failure (0) leaves just the line break.
    if (length > 1) {
        text.resize(std::size_t(length));
        WideCharToMultiByte(CP_ACP, 0, label, -1, text.data(), length, nullptr, nullptr);
        text.resize(std::size_t(length - 1));
    }
    text += "\r\n";
    // The second file is attempted even when the first fails.
    bool iconWritten = lv::formats::WriteFileBytes(lv::JoinPath(folder, L"TempIcon.ico"), ico);
    bool textWritten = lv::formats::WriteFileBytes(
        lv::JoinPath(folder, L"TempIcon.txt"),
        lv::formats::Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return iconWritten && textWritten;
}

} // namespace lvcompanion
