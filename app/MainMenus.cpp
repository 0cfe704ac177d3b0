#include "app/MainMenus.h"

#include "editing/PageTable.h"
#include "base/ControlIds.h"

#include <iterator>

namespace lv {

namespace {

// For an id the menu does not hold, GetMenuState returns 0xFFFFFFFF, whose MF_CHECKED bit is set,
// so the answer would be true; pass only ids appended to that menu.
bool MenuItemChecked(HMENU menu, int command) {
    return (GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void CheckMenuCommand(HMENU menu, int command, bool checked) {
    CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

MainMenu::MainMenu() : bar_(CreateMenu()) {
    barSeen_ = bar_.get();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, ctl::cmdSaveLook, L"Save Look\x2026");
    AppendMenuW(file, MF_STRING, ctl::cmdOpenLook, L"Open Look\x2026");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, ctl::cmdLoadSkin, L"Load Skin");
    AppendMenuW(file, MF_STRING, ctl::cmdRestoreDefaultSkin, L"Restore Default Skin");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, ctl::cmdExit, L"E&xit\tAlt+X");
    options_ = CreatePopupMenu();
    AppendMenuW(options_, MF_STRING, ctl::cmdRunSilent, L"Run Silent");
    AppendMenuW(options_, MF_STRING, ctl::cmdRunThenExit, L"Run then Exit");
    AppendMenuW(options_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(options_, MF_STRING, ctl::cmdRepairIconCache, L"Repair Icon Cache");
    AppendMenuW(options_, MF_STRING, ctl::cmdRebuildIconCache, L"Rebuild Icon Cache");
    AppendMenuW(options_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(options_, MF_STRING, ctl::cmdUndoAllChanges, L"Undo All Changes\x2026");
    AppendMenuW(options_, MF_STRING, ctl::cmdExportOriginalSettings, L"Export Original Settings\x2026");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, ctl::cmdHelpTopics, L"&Help Topics\tF1");
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(help, MF_STRING, ctl::cmdVisitWebSite, L"&Visit Oakhollow on the Internet...");
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(help, MF_STRING, ctl::cmdAbout, L"&About...\tF2");
    // Submenus appended to the bar are destroyed with it.
    AppendMenuW(barSeen_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(barSeen_, MF_POPUP, reinterpret_cast<UINT_PTR>(options_), L"Options");
    AppendMenuW(barSeen_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");

    ACCEL keys[] = {
        {FVIRTKEY | FALT, 'X', ctl::cmdExit},
        {FVIRTKEY, VK_F1, ctl::cmdHelpTopics},
        {FVIRTKEY, VK_F2, ctl::cmdAbout},
    };
    accelerators_.reset(CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
}

bool MainMenu::RunSilentChecked() const {
    return MenuItemChecked(options_, ctl::cmdRunSilent);
}

void MainMenu::SetRunSilentChecked(bool checked) {
    CheckMenuCommand(options_, ctl::cmdRunSilent, checked);
}

bool MainMenu::RunThenExitChecked() const {
    return MenuItemChecked(options_, ctl::cmdRunThenExit);
}

void MainMenu::SetRunThenExitChecked(bool checked) {
    CheckMenuCommand(options_, ctl::cmdRunThenExit, checked);
}

TrayMenu::TrayMenu() : menu_(CreatePopupMenu()) {
    HMENU menu = menu_.get();
    for (int page = 1; page <= kPageCount; ++page)
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(ctl::cmdTrayPageFirst + page),
                    kPages[page - 1].listEntry);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_CHECKED, ctl::cmdTrayAnimation, L"Tray Animation");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, ctl::cmdTrayUndoAllChanges, L"Undo All Changes\x2026");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, ctl::cmdTrayRestore, L"Restore");
    AppendMenuW(menu, MF_STRING, ctl::cmdTrayExit, L"Exit");
}

bool TrayMenu::AnimationChecked() const {
    return MenuItemChecked(menu_.get(), ctl::cmdTrayAnimation);
}

void TrayMenu::SetAnimationChecked(bool checked) {
    CheckMenuCommand(menu_.get(), ctl::cmdTrayAnimation, checked);
}

} // namespace lv
