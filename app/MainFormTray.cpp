// The tray icon and the tray menu's commands: a page entry brings the window back on that
// page; "Tray Animation" switches the icon's cycling; "Restore" and a double click on the
// icon bring the window back.
#include "app/MainForm.h"

#include "controls/TrayFrames.h"

namespace lv {

// The component's properties in the order the window gives them. The icon stays out of the
// notification area until the option says; its frames come with it (ShowTrayIcon).
void TMainForm::CreateTrayIcon() {
    trayIcon_ = std::make_unique<TTrayIcon>();
    trayIcon_->SetCycleInterval(kTrayCycleIntervalMs);
    trayIcon_->SetIconIndex(0);
    trayIcon_->SetCycleIcons(true);
    trayIcon_->SetPopupMenu(trayMenu_.Handle(), hwnd_);
    trayIcon_->SetApplicationWindow(hwnd_);
    trayIcon_->OnDblClick = [this] { spTrayIcon1DblClick(); };
}

void TMainForm::spTrayIcon1DblClick() {
    Restore1Click();
    SetForegroundWindow(hwnd_);
}

void TMainForm::DesktopIcons1Click(int page) {
    Restore1Click();
    SelectPage(page);
}

void TMainForm::TrayAnimation1Click() {
    bool checked = !trayMenu_.AnimationChecked();
    trayMenu_.SetAnimationChecked(checked);
    trayIcon_->SetCycleIcons(checked);
}

// From the minimized state; hidden while on the tray, the window shows again.
void TMainForm::Restore1Click() {
    if (IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
}

// The frames are loaded when the icon first goes to the notification area: most starts never
// show it, and loading them is most of what the component costs at start.
void TMainForm::ShowTrayIcon(bool visible) {
    if (visible && !trayFrames_) {
        trayFrames_ = LoadTrayFrames();
        trayIcon_->SetIconList(trayFrames_.get());
    }
    trayIcon_->SetIconVisible(visible);
}

} // namespace lv
