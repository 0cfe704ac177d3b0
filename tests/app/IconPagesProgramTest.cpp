// An icon page of the real program, driven from outside as a user drives it: "Change Icon"
// through the picture dialog, "&Undo", "Change Icon" again, "Restore Default", "Yes" to the
// question at closing, and the registry homes read back. The same run presses the close box
// again while the closing commits, and the settings must come through whole.
#include "IconButtonsDriver.h"
#include "ProgramFixture.h"
#include "support/MachineLock.h"

#include <map>

namespace {

using lv::ctl::IconPageRole;
using lvtest::ChangeIcon;
using lvtest::ControlById;
using lvtest::PressButton;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;

constexpr int kDesktopIconsPage = 1;
constexpr int kMyComputerRow = 4;
constexpr int kNetworkRow = 2;
constexpr wchar_t kUserExplorerClasses[] = L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
constexpr wchar_t kMyComputer[] = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr wchar_t kNetwork[] = L"{00028B00-0000-0000-C000-000000000046}";

struct RegValue {
    DWORD type = REG_NONE;
    std::wstring text = L"<absent>";
    bool operator==(const RegValue&) const = default;
};

void PrintTo(const RegValue& value, std::ostream* out) {
    *out << value.type << " [" << std::string(value.text.begin(), value.text.end()) << "]";
}

RegValue ReadValue(HKEY root, const std::wstring& key, const std::wstring& name) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    RegValue value;
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     &value.type, data, &size) == ERROR_SUCCESS)
        value.text = data;
    return value;
}

void WriteValue(HKEY root, const std::wstring& key, const std::wstring& name, const RegValue& value) {
    RegSetKeyValueW(root, key.c_str(), name.c_str(), value.type, value.text.c_str(),
                    static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t)));
}

// Every value of the program's settings section and its autostart entry.
std::map<std::wstring, std::wstring> Settings() {
    std::map<std::wstring, std::wstring> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSection, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            DWORD nameLength = 256;
            BYTE data[2048];
            DWORD size = sizeof data;
            DWORD type = 0;
            if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
                break;
            values[name] = type == REG_SZ ? std::wstring(reinterpret_cast<const wchar_t*>(data))
                                          : L"<type " + std::to_wstring(type) + L">";
        }
        RegCloseKey(key);
    }
    values[L"<autostart>"] = ReadValue(HKEY_LOCAL_MACHINE, kRunKey, L"Lumivist").text;
    return values;
}

class IconPageProgram : public ProgramTest {
protected:
    // The program writes the per-user class keys other tests clear.
    lvtest::MachineLock userClasses_{lvtest::kUserClassesLock};
    void SetUp() override {
        ProgramTest::SetUp();
        Install();
        // The icon folder (the program's folder at a first run) holds an icon library.
        ASSERT_TRUE(CopyFileW((lvtest::TestBinaryFolder() + L"\\picture_twenty_icons.dll").c_str(),
                              (folder_ / L"twenty.dll").c_str(), FALSE));
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserExplorerClasses) + kMyComputer).c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kUserExplorerClasses) + kNetwork).c_str());
        ProgramTest::TearDown();
    }
    // Starts the program, lets it show itself and closes it without changes.
    void StartAndClose() {
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr) << "the program did not show itself";
        CloseAndWait(run, main);
    }
    static void SelectRow(HWND main, int page, int row) {
        HWND list = ControlById(main, lv::ctl::IconPageControl(page, IconPageRole::List));
        ASSERT_NE(list, nullptr);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
};

TEST_F(IconPageProgram, ChangeUndoRestoreAndAnAnsweredCloseWriteTheHomesAndKeepTheSettings) {
    // My Computer and Microsoft Network are found in the per-user home, as expandable strings.
    const std::wstring myComputerHome = std::wstring(kUserExplorerClasses) + kMyComputer + L"\\defaulticon";
    const std::wstring networkHome = std::wstring(kUserExplorerClasses) + kNetwork + L"\\defaulticon";
    const RegValue myComputerFound{REG_EXPAND_SZ, L"%SystemRoot%explorer.exe,0"};
    const RegValue networkFound{REG_EXPAND_SZ, L"%SystemRoot%\\system32\\shell32.dll"};
    WriteValue(HKEY_CURRENT_USER, myComputerHome, L"", myComputerFound);
    WriteValue(HKEY_CURRENT_USER, networkHome, L"", networkFound);
    // The root home of My Computer, written too when it opens: put back afterwards.
    lvtest::SavedRegValue rootHome(HKEY_CLASSES_ROOT,
                                   std::wstring(L"CLSID\\") + kMyComputer + L"\\defaulticon", L"");

    StartAndClose();
    const std::map<std::wstring, std::wstring> settings = Settings();
    ASSERT_FALSE(settings.empty());

    {
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        SelectPage(main, kDesktopIconsPage);
        // "&Undo" on an item never changed: nothing to undo, nothing written.
        SelectRow(main, kDesktopIconsPage, kNetworkRow);
        PressButton(main, kDesktopIconsPage, IconPageRole::Undo);
        // My Computer: a change, its undo, a change again, and the Windows default.
        SelectRow(main, kDesktopIconsPage, kMyComputerRow);
        ChangeIcon(run, main, kDesktopIconsPage, L"twenty.dll", 3);
        PressButton(main, kDesktopIconsPage, IconPageRole::Undo);
        ChangeIcon(run, main, kDesktopIconsPage, L"twenty.dll", 5);
        PressButton(main, kDesktopIconsPage, IconPageRole::Restore);

        PostMessageW(main, WM_CLOSE, 0, 0);
        HWND question = run.WaitWindow(L"TAskUserDialog", kStartTimeout, true);
        ASSERT_NE(question, nullptr) << "no question at closing";
        PostMessageW(question, WM_COMMAND, IDYES, 0);
        // The close box, twice more, while the closing commits and pauses.
        for (int i = 0; i < 2; ++i) {
            lvtest::Pump(100);
            PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        DWORD code = 1;
        EXPECT_TRUE(run.WaitExit(kStartTimeout, &code));
        EXPECT_EQ(code, 0u);
    }
    // The Windows default is where My Computer was found: written back as it was read.
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, myComputerHome, L""), myComputerFound);
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, networkHome, L""), networkFound);
    EXPECT_EQ(Settings(), settings) << "settings saved from a closed window";

    // The next start is an ordinary one, and leaves the settings as they were.
    StartAndClose();
    EXPECT_EQ(Settings(), settings);
}

} // namespace
