#include "companion/CompanionSettings.h"

#include "base/RegIniFile.h"

namespace lvcompanion {

namespace {

const wchar_t kStoreKey[] = L"Software\\Oakhollow";
const wchar_t kSection[] = L"Lumivista";
const wchar_t kPositionKey[] = L"Software\\Oakhollow\\Lumivista";
const wchar_t kPositionSection[] = L"Desktop Position";

std::wstring CountName(int slot) {
    return L"NumofItems " + std::to_wstring(slot);
}
std::wstring ItemName(int slot, int k) {
    return L"ItemName " + std::to_wstring(slot) + L"_" + std::to_wstring(k);
}
std::wstring ItemPos(int slot, int k) {
    return L"ItemPos " + std::to_wstring(slot) + L"_" + std::to_wstring(k);
}

} // namespace

StartButtonSettings ReadStartButtonSettings() {
    lv::TRegIniFile store(kStoreKey);
    StartButtonSettings s;
    s.use = store.ReadBool(kSection, L"StartUse", false);
    s.hide = store.ReadBool(kSection, L"StartHide", false);
    s.caption = store.ReadString(kSection, L"StartCaption", L"Start");
    s.image = store.ReadString(kSection, L"StartImage", L"");
    s.imageTransparent = store.ReadBool(kSection, L"StartTrans", false);
    s.color = store.ReadInteger(kSection, L"StartColor", int(0x8000000F));
    s.textTransparent = store.ReadBool(kSection, L"StartTextTrans", false);
    s.fontName = store.ReadString(kSection, L"StartFontName", L"");
    s.fontSize = store.ReadInteger(kSection, L"StartFontSize", 8);
    s.fontStyle = store.ReadInteger(kSection, L"StartFontStyle", 0);
    s.fontColor = store.ReadInteger(kSection, L"StartFontColor", 0);
    return s;
}

std::vector<AniRecord> ReadAnimationTable() {
    lv::TRegIniFile store(kStoreKey);
    int count = store.ReadInteger(kSection, L"NumofAnis", 0);
    std::vector<AniRecord> records;
    for (int k = 1; k <= count && k <= 1000; ++k) {
        AniRecord record;
        record.file = store.ReadString(kSection, L"AniIconName" + std::to_wstring(k), L"");
        record.desktopIndex = store.ReadInteger(kSection, L"DesktopIconIndex" + std::to_wstring(k), -1);
        if (!record.file.empty() && record.desktopIndex >= 0)
            records.push_back(std::move(record));
    }
    return records;
}

std::wstring ReadHomeDir() {
    return lv::TRegIniFile(kStoreKey).ReadString(kSection, L"HomeDir", L"");
}

void WritePositionSlot(int slot, const std::vector<PlacedItem>& items) {
    lv::TRegIniFile store(kPositionKey);
    int previous = store.ReadInteger(kPositionSection, CountName(slot), 0);
    for (std::size_t k = 0; k < items.size(); ++k) {
        store.WriteString(kPositionSection, ItemName(slot, int(k)), items[k].label);
        store.WriteString(kPositionSection, ItemPos(slot, int(k)), FormatPosition(items[k].x, items[k].y));
    }
    // Entries of a longer arrangement saved before would otherwise come back to life.
    for (int k = int(items.size()); k < previous; ++k) {
        store.DeleteKey(kPositionSection, ItemName(slot, k));
        store.DeleteKey(kPositionSection, ItemPos(slot, k));
    }
    // The count last: a slot whose count exists is complete.
    store.WriteInteger(kPositionSection, CountName(slot), int(items.size()));
}

std::optional<std::vector<PlacedItem>> ReadPositionSlot(int slot) {
    lv::TRegIniFile store(kPositionKey);
    int count = store.ReadInteger(kPositionSection, CountName(slot), -1);
    if (count < 0)
        return std::nullopt;
    std::vector<PlacedItem> items;
    for (int k = 0; k < count && k < 100000; ++k) {
        auto item = ParsePosition(store.ReadString(kPositionSection, ItemPos(slot, k), L""));
        if (!item)
            continue;
        item->label = store.ReadString(kPositionSection, ItemName(slot, k), L"");
        items.push_back(std::move(*item));
    }
    return items;
}

} // namespace lvcompanion
