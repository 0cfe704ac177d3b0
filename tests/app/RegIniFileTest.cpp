#include "app/RegIniFile.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

using lv::TRegIniFile;

TEST(RegIniFile, WritesAndReadsBackAString) {
    lvtest::ScratchRegistry scratch;
    TRegIniFile ini(scratch.Path());
    ini.WriteString(L"Section", L"Name", L"Value");
    EXPECT_EQ(ini.ReadString(L"Section", L"Name", L"def"), L"Value");
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Section", L"Name"), L"Value");
}
