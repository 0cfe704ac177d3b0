// The program as the installer put it on the machine (the folder named by the environment
// variable LUMIVISTA_INSTALLED), driven from another process as a user would: "Help
// Topics" finds the help file beside it and "Load Skin" opens in the "Skins" folder beside
// it, where a skin's bare name is enough. Run by install-test.sh between the install and
// the uninstall; the user's settings are left as the program leaves them.
#include "ProgramFixture.h"

#include <dlgs.h>

#include <cstdlib>

namespace {

using lvtest::ProgramRun;
using namespace lvtest::program;

constexpr int kStartButtonPage = 15;

std::wstring InstalledFolder() {
    const wchar_t* folder = _wgetenv(L"LUMIVISTA_INSTALLED");
    return folder ? folder : L"";
}

class InstalledProgram : public lvtest::ProgramTest {
protected:
    // Not the fixture's fresh machine: this one has the program installed, and the install
    // test checks afterwards what the program and the uninstall leave of the settings.
    void SetUp() override {
        ASSERT_FALSE(InstalledFolder().empty()) << "LUMIVISTA_INSTALLED names no folder";
    }
    void TearDown() override {}
    static std::wstring Installed() { return InstalledFolder() + L"\\lumivista.exe"; }
};

TEST_F(InstalledProgram, HelpTopicsOpensTheHelpFileBesideTheProgram) {
    ProgramRun run(Installed(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, kStartButtonPage);
    lvtest::PressKeys(main, {VK_F1});
    HWND help = nullptr;
    for (const DWORD start = GetTickCount(); !help && GetTickCount() - start < 20000;) {
        help = run.FindWindowOfClass(L"HH Parent", true);
        lvtest::Pump(50);
    }
    ASSERT_NE(help, nullptr) << "no help window: no help file beside the installed program";
    EXPECT_EQ(lvtest::WindowText(help), L"Lumivista Help");
    CloseAndWait(run, main);
}

TEST_F(InstalledProgram, LoadSkinOpensInTheSkinsFolderBesideTheProgram) {
    ProgramRun run(Installed(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_COMMAND, lv::ctl::cmdLoadSkin, 0);
    HWND dialog = run.WaitWindow(L"#32770", 20000, true);
    ASSERT_NE(dialog, nullptr) << "the skin file dialog";
    // The bare name: found only when the dialog opened in the skins' folder.
    HWND name = GetDlgItem(dialog, cmb13);
    if (!name)
        name = GetDlgItem(dialog, edt1);
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Harbor.SKN"));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    for (const DWORD start = GetTickCount(); IsWindowVisible(dialog) && GetTickCount() - start < 10000;)
        lvtest::Pump(50);
    ASSERT_FALSE(IsWindowVisible(dialog)) << "the dialog did not take the skin's bare name";
    lvtest::Pump(500);
    CloseAndWait(run, main);
    EXPECT_EQ(lvtest::GetRegString(HKEY_CURRENT_USER, kSection, L"interfaceskin"),
              InstalledFolder() + L"\\Skins\\Harbor.SKN");
}

} // namespace
