// The tray menu's commands: a page entry brings the window back on that page; "Tray
// Animation" switches the tray icon's cycling; "Restore" brings the window back.
#include "app/MainForm.h"

namespace lv {

void TMainForm::DesktopIcons1Click(int page) {
    Restore1Click();
    SelectPage(page);
}

void TMainForm::TrayAnimation1Click() {
    bool checked = !trayMenu_.AnimationChecked();
    trayMenu_.SetAnimationChecked(checked);
    cycleIcons_ = checked;
}

void TMainForm::Restore1Click() {
    if (IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
}

// The tray icon itself comes with its own feature; until then its state is kept.
void TMainForm::ShowTrayIcon(bool visible) {
    trayIconVisible_ = visible;
}

} // namespace lv
