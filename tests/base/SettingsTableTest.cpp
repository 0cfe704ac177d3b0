// The settings table against a scratch copy of the settings store.
#include "base/SettingsTable.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

// Each setting gets "v" and its own index as text, so a value saved under another setting's name
// would be noticed: IconDir, at index 0, must hold v0.
TEST(SettingsTable, SaveWritesEveryValueWithItsWrittenSpelling) {
    lvtest::ScratchRegistry scratch;
    lv::SettingValues values;
    for (std::size_t i = 0; i < lv::kSettingCount; ++i)
        values.SetText(static_cast<lv::Setting>(i), L"v" + std::to_wstring(i));
    lv::TRegIniFile store(scratch.Path());
    lv::WriteSavedSettings(store, values);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (scratch.Path() + L"\\Lumivista").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // The names are enumerated rather than looked up, because registry lookups ignore case and
    // could not tell Filltrans from FillTrans.
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    // Thirty-five values; the read-only ones (TempDir, RegDir) and HomeDir are not saved.
    EXPECT_EQ(names.size(), 35u);
    for (const wchar_t* spelled : {L"Filltrans", L"Startcolor", L"WrapText", L"interfaceskin"})
        EXPECT_NE(std::find(names.begin(), names.end(), spelled), names.end())
            << std::wstring(spelled).size();
    for (const wchar_t* absent : {L"HomeDir", L"TempDir", L"RegDir"})
        EXPECT_EQ(std::find(names.begin(), names.end(), absent), names.end());
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"IconDir"), L"v0");
}

// Settings are kept as text, integers and booleans included. ArrangePos stored as the number 4
// therefore reads as the passed default 1, and RunMini stored as 1 reads as false.
TEST(SettingsTable, ValuesOfTheWrongTypeReadAsTheirDefault) {
    lvtest::ScratchRegistry scratch;
    std::wstring section = scratch.Path() + L"\\lumivista";
    lvtest::SetRegDWord(HKEY_CURRENT_USER, section, L"StartCaption", 7);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, section, L"RunMini", 1);
    lvtest::SetRegDWord(HKEY_CURRENT_USER, section, L"ArrangePos", 4);
    lvtest::SetRegString(HKEY_CURRENT_USER, section, L"IconCount", L"0x10");
    lv::TRegIniFile store(scratch.Path());
    EXPECT_EQ(lv::ReadTextSetting(store, lv::Setting::StartCaption, L"Start"), L"Start");
    EXPECT_FALSE(lv::ReadBoolSetting(store, lv::Setting::RunMini, false));
    EXPECT_EQ(lv::ReadIntSetting(store, lv::Setting::ArrangePos, 1), 1);
    // The type is right here, and text with a 0x prefix is read as hexadecimal, so 0x10 gives 16
    // rather than the default 1.
    EXPECT_EQ(lv::ReadIntSetting(store, lv::Setting::IconCount, 1), 16);
    // The constant is above the largest int, so the cast makes it negative: 0x8000000F becomes
    // -2147483633. Code that compares this default must expect a signed value.
    EXPECT_EQ(lv::FixedIntDefault(lv::Setting::StartColor), static_cast<int>(0x8000000F));
    EXPECT_TRUE(lv::FixedBoolDefault(lv::Setting::ShortCut));
}

} // namespace
