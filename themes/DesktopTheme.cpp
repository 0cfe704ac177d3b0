#include "themes/DesktopTheme.h"

#include "base/IniTextFile.h"
#include "base/RegIniFile.h"
#include "themes/ThemeFile.h"

#include <set>
#include <vector>

namespace lv {

namespace {

inline constexpr wchar_t kApplierCommandKey[] = L"ThemeFile\\Shell\\Apply Settings\\command";

std::wstring RegisteredApplierCommand() {
    try {
        TRegIniFile reg;
        reg.RootKey(HKEY_CLASSES_ROOT);
        return reg.ReadString(kApplierCommandKey, L"", L"");
    } catch (const RegistryError&) {
        return {}; // a value of another type is no command
    }
}

// The list travels as the LPARAM; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

} // namespace

TDesktopTheme::TDesktopTheme() {
    ReadCurrentSettings();
    WindowsDir = SystemWindowsDirectory();
    // The check avoids a doubled backslash when the folder already ends in one, as a drive root
    // does.
    if (WindowsDir.empty() || WindowsDir.back() != L'\\')
        WindowsDir += L'\\';
    ApplierDir = ApplierDirFromCommand(RegisteredApplierCommand());
    if (!ApplierDir.empty())
        ThemeDir = ApplierDir + L"Themes\\";
}

void TDesktopTheme::ReadCurrentSettings() {
    Cursors.ReadCurrent();
    Colors.ReadCurrent();
    Icons.ReadCurrent();
    Sounds.ReadCurrent();
    Desktop.ReadCurrent();
    ScreenSaver.ReadCurrent();
    Metrics.ReadCurrent();
}

void TDesktopTheme::LoadFromFile(const std::wstring& path) {
    // The file is read and decoded once, and all its keys looked up in one pass.
    const ThemeFields theme = ReadThemeFile(ReadIniTextFile(path), ThemeDirs{WindowsDir, ThemeDir});
    static_cast<CursorFields&>(Cursors) = theme.cursors;
    static_cast<ColorFields&>(Colors) = theme.colors;
    static_cast<IconFields&>(Icons) = theme.icons;
    static_cast<SoundFields&>(Sounds) = theme.sounds;
    static_cast<DesktopFields&>(Desktop) = theme.desktop;
    static_cast<ScreenSaverFields&>(ScreenSaver) = theme.screenSaver;
    static_cast<MetricsFields&>(Metrics) = theme.metrics;
}

ThemeApplyOutcome TDesktopTheme::Apply() {
    ThemeApplyOutcome outcome;
    // The parts run in the order they stand: a braced list is evaluated in its order.
    for (const NotWritten& part : {Cursors.Apply(), Colors.Apply(), Icons.Apply(), Sounds.Apply(),
                                   Desktop.Apply(), ScreenSaver.Apply(), Metrics.Apply()})
        NameNotWritten(outcome.notWritten, part);
    outcome.notices = NotifyAllWindows();
    return outcome;
}

NotifyOutcome TDesktopTheme::NotifyAllWindows() {
    // The list is taken first: windows that come or go while the notices are handled
    // cannot upset the enumeration.
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    NotifyOutcome outcome;
    std::set<DWORD> silentThreads;
    for (HWND window : windows) {
        const DWORD thread = GetWindowThreadProcessId(window, nullptr);
        // If a thread with five windows hangs, the first costs one wait and the other four are
        // counted here, giving five unanswered.
        if (silentThreads.count(thread)) {
            ++outcome.unanswered;
            continue;
        }
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(window, WM_WININICHANGE, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                kNotifyTimeoutMs, &result)) {
            ++outcome.notified;
        } else if (IsWindow(window)) {
            silentThreads.insert(thread);
            ++outcome.unanswered;
        }
    }
    return outcome;
}

std::wstring TDesktopTheme::ExpandThemePath(const std::wstring& value) const {
    // The lv:: prefix is needed because the member of the same name hides the namespace function.
    return lv::ExpandThemePath(value, ThemeDirs{WindowsDir, ThemeDir});
}

} // namespace lv
