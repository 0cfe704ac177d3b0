#include "companion/CompanionSettings.h"

#include "base/RegIniFile.h"
#include "base/SettingsTable.h"

namespace lvcompanion {

namespace {

using lv::Setting;

const wchar_t kPositionKey[] = L"Software\\Oakhollow\\Lumivista";
const wchar_t kPositionSection[] = L"Desktop Position";

std::wstring CountName(int slot) {
    return L"NumofItems " + std::to_wstring(slot);
}
// Item numbers k start at 0 here: the first item of slot 2 is "ItemName 2_0", with its position
// under "ItemPos 2_0".
std::wstring ItemName(int slot, int k) {
    return L"ItemName " + std::to_wstring(slot) + L"_" + std::to_wstring(k);
}
std::wstring ItemPos(int slot, int k) {
    return L"ItemPos " + std::to_wstring(slot) + L"_" + std::to_wstring(k);
}

// The settings as the program stores them, names and defaults from its settings table. A
// value of the wrong type raises lv::RegistryError.
class StoredSettings {
public:
    StoredSettings() : store_(lv::kSettingsKey) {}
    std::wstring Text(Setting id, int number = 0) const {
        return store_.ReadString(lv::SettingSection(id), Name(id, number), lv::FixedTextDefault(id));
    }
    bool Bool(Setting id) const {
        return store_.ReadBool(lv::SettingSection(id), Name(id, 0), lv::FixedBoolDefault(id));
    }
    int Integer(Setting id, int number = 0) const {
        return store_.ReadInteger(lv::SettingSection(id), Name(id, number), lv::FixedIntDefault(id));
    }

private:
    // Number 0 stands for a setting without a number, which is why numbered records have to start
    // at 1.
    static std::wstring Name(Setting id, int number) {
        return number ? lv::SettingName(id, number) : lv::SettingName(id);
    }
    lv::TRegIniFile store_;
};

} // namespace

StartButtonSettings ReadStartButtonSettings() {
    StoredSettings store;
    StartButtonSettings s;
    s.use = store.Bool(Setting::StartUse);
    s.hide = store.Bool(Setting::StartHide);
    s.caption = store.Text(Setting::StartCaption);
    s.image = store.Text(Setting::StartImage);
    s.imageTransparent = store.Bool(Setting::StartTrans);
    s.color = store.Integer(Setting::StartColor);
    s.textTransparent = store.Bool(Setting::StartTextTrans);
    s.fontName = store.Text(Setting::StartFontName);
    s.fontSize = store.Integer(Setting::StartFontSize);
    s.fontStyle = store.Integer(Setting::StartFontStyle);
    s.fontColor = store.Integer(Setting::StartFontColor);
    return s;
}

bool StartButtonChosen() {
    return StoredSettings().Bool(Setting::StartUse);
}

std::vector<AniRecord> ReadAnimationTable() {
    StoredSettings store;
    int count = store.Integer(Setting::NumofAnis);
    std::vector<AniRecord> records;
    // The stored count is not trusted: zero or a negative number gives an empty table, and 1000
    // caps the loop when the value is huge.
    for (int k = 1; k <= count && k <= 1000; ++k) {
        AniRecord record;
        record.file = store.Text(Setting::AniIconName, k);
        record.desktopIndex = store.Integer(Setting::DesktopIconIndex, k);
        // A skipped record does not end the loop, so a record's place in the result can differ
        // from its number k.
        if (!record.file.empty() && record.desktopIndex >= 0)
            records.push_back(std::move(record));
    }
    return records;
}

std::wstring ReadHomeDir() {
    return StoredSettings().Text(Setting::HomeDir);
}

void WritePositionSlot(int slot, const std::vector<PlacedItem>& items) {
    lv::TRegIniFile store(kPositionKey);
    // Read before the new count replaces it, since it tells which old entries are left over. With
    // 5 items saved before and 3 now, entries 0 to 2 are overwritten and 3 and 4 deleted.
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
    // The default -1 tells a slot never saved from one saved with no items, whose count is 0 and
    // which gives an empty vector.
    int count = store.ReadInteger(kPositionSection, CountName(slot), -1);
    if (count < 0)
        return std::nullopt;
    std::vector<PlacedItem> items;
    for (int k = 0; k < count && k < 100000; ++k) {
        // The position is parsed first because it decides whether the entry counts; the label is
        // then filled into the parsed item.
        auto item = ParsePosition(store.ReadString(kPositionSection, ItemPos(slot, k), L""));
        if (!item)
            continue;
        item->label = store.ReadString(kPositionSection, ItemName(slot, k), L"");
        items.push_back(std::move(*item));
    }
    return items;
}

} // namespace lvcompanion
