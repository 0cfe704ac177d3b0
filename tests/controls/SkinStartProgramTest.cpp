// The stored skin at start, on the real program watched from outside: a skin file beyond
// the skin budget leaves the built-in skin in force, is named once through the program's
// alert, and the next start leaves it alone (the mark stays in the program's settings key).
#include "FormatBuilders.h"
#include "ProgramFixture.h"

#include "controls/Bitmaps.h"
#include "controls/Skin.h"
#include "controls/SkinCommands.h"

#include <cstdio>

namespace {

using lvtest::ClientPixel;
using lvtest::GetRegString;
using lvtest::ProgramRun;
using namespace lvtest::program;

class SkinStartTest : public lvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Install();
    }
};

TEST_F(SkinStartTest, StoredSkinBeyondTheBudgetIsReportedOnceAndLeftAloneNextTime) {
    // One picture of more pixels than a skin may have.
    const std::wstring skin = folder_ / L"Huge.SKN";
    {
        const lvtest::ByteVector bytes =
            lvtest::MakeSkinFile({{"background.bmp", 2, lvtest::MakeBmpFile(4096, 4096, 1)}});
        FILE* f = _wfopen(skin.c_str(), L"wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"interfaceskin", skin);
    lv::TSkin builtIn;
    builtIn.RestoreBuiltIn();
    const COLORREF builtInTile = lv::BitmapPixel(builtIn.Background(), 5, 5);
    {
        ProgramRun run(Exe(), L"/s");
        HWND alert = run.WaitWindow(L"TAlertDialog", kStartTimeout, true);
        ASSERT_NE(alert, nullptr) << "the refused skin is named";
        const std::wstring message = lvtest::DialogMessage(alert);
        EXPECT_NE(message.find(skin), std::wstring::npos) << std::string(message.begin(), message.end());
        EXPECT_NE(message.find(L"The built-in skin is used."), std::wstring::npos);
        PostMessageW(alert, WM_COMMAND, IDOK, 0);
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        lvtest::Pump(300);
        EXPECT_EQ(ClientPixel(main, 5, 5), builtInTile);
        EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr) << "named once";
        CloseAndWait(run, main);
    }
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, lv::kRefusedSkinValue), skin);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"interfaceskin"), skin)
        << "the choice stays the user's";
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        lvtest::Pump(1500);
        EXPECT_EQ(run.FindWindowOfClass(L"TAlertDialog", true), nullptr) << "not loaded, not named again";
        EXPECT_EQ(ClientPixel(main, 5, 5), builtInTile);
        CloseAndWait(run, main);
    }
}

} // namespace
