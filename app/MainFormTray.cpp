// The tray icon and the tray menu's commands: a page entry brings the window back on that
// page; "Tray Animation" switches the icon's cycling; "Restore" and a double click on the
// icon bring the window back. A shell that restarted gets the icon and the companion
// library's work back.
#include "app/MainForm.h"

#include "base/ControlIds.h"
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
    trayIcon_->OnTaskbarCreated = [this] { ShellRestarted(); };
}

// The shell restarted (it crashed, the user restarted it, or a rebuild of the icon cache
// did): the tray icon has gone back to the new notification area by itself, but the new
// shell knows nothing of the companion library nor of the options that live in its
// windows. They are put in force again as at start. (The tray icon's component, and with
// it this event, exists only from the settings load on.) Not once closing has begun: the
// hook has left the shell for good then.
void TMainForm::ShellRestarted() {
    if (closing_)
        return;
    ctx_.companion.SetHookProc();
    StartCompanionLibrary();
    // The new shell lays its icons out anew.
    desktopControlsPage_.DesktopMayBeRepacked();
    // The desktop list view's own styles: caption wrapping as the load sets it, small icons
    // and single-click activation where chosen.
    interfacePage_.CheckBox15Click();
    desktopControlsPage_.ReapplySmallIcons();
    if (controls_.Checked(ctl::CheckBox14))
        desktopControlsPage_.CheckBox14Click();
    // What the timer keeps in force, at once: the icon text colours and hidden icons.
    Timer1Timer();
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
