#include "app/MainForm.h"

#include "base/ControlIds.h"
#include "app/IconPageHooks.h"
#include "app/PageTable.h"
#include "controls/PanelWindow.h"
#include "base/RegIniFile.h"
#include "app/SettingsRules.h"
#include "controls/Skin.h"
#include "base/FileUtils.h"

#include <commctrl.h>

namespace lv {

namespace {

constexpr wchar_t kMainFormClass[] = L"TMainForm";
constexpr int kClientWidth = 702;
constexpr int kClientHeight = 516;
constexpr int kLeftPanelWidth = 173;
constexpr wchar_t kCloseQuestion[] =
    L"Some of your Desktop icons have been modified.\rDo you want to save the changes?";

} // namespace

TMainForm::TMainForm(MainFormContext context) : ctx_(std::move(context)) {}

TMainForm::~TMainForm() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (trayMenu_)
        DestroyMenu(trayMenu_);
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
}

void TMainForm::RegisterClasses(HINSTANCE instance) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterPanelClass(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kMainFormClass;
    RegisterClassExW(&wc);
}

bool TMainForm::Create(HWND owner) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
    const DWORD exStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    CreateMenus();
    RECT rc{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&rc, style, TRUE, exStyle);
    int w = rc.right - rc.left;
    int h = rc.bottom - rc.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    hwnd_ = CreateWindowExW(exStyle, kMainFormClass, L"Lumivista", style, x, y, w, h, owner, menuBar_,
                            GetModuleHandleW(nullptr), this);
    if (!hwnd_)
        return false;
    font_.reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
    CreateLayout();
    SetTimer(hwnd_, kTimerId, 1000, nullptr);
    FormCreate();
    return true;
}

void TMainForm::CreateMenus() {
    menuBar_ = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, ctl::cmdLoadSkin, L"Load Skin");
    AppendMenuW(file, MF_STRING, ctl::cmdRestoreDefaultSkin, L"Restore Default Skin");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, ctl::cmdExit, L"E&xit\tAlt+X");
    optionsMenu_ = CreatePopupMenu();
    AppendMenuW(optionsMenu_, MF_STRING, ctl::cmdRunSilent, L"Run Silent");
    AppendMenuW(optionsMenu_, MF_STRING, ctl::cmdRunThenExit, L"Run then Exit");
    AppendMenuW(optionsMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(optionsMenu_, MF_STRING, ctl::cmdRepairIconCache, L"Repair Icon Cache");
    AppendMenuW(optionsMenu_, MF_STRING, ctl::cmdRebuildIconCache, L"Rebuild Icon Cache");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, ctl::cmdHelpTopics, L"&Help Topics\tF1");
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(help, MF_STRING, ctl::cmdVisitWebSite, L"&Visit Oakhollow on the Internet...");
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(help, MF_STRING, ctl::cmdAbout, L"&About...\tF2");
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(optionsMenu_), L"Options");
    AppendMenuW(menuBar_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");

    ACCEL keys[] = {
        {FVIRTKEY | FALT, 'X', ctl::cmdExit},
        {FVIRTKEY, VK_F1, ctl::cmdHelpTopics},
        {FVIRTKEY, VK_F2, ctl::cmdAbout},
    };
    accelerators_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));

    trayMenu_ = CreatePopupMenu();
    for (int page = 1; page <= kPageCount; ++page)
        AppendMenuW(trayMenu_, MF_STRING, static_cast<UINT_PTR>(ctl::cmdTrayPageFirst + page),
                    kPages[page - 1].listEntry);
    AppendMenuW(trayMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(trayMenu_, MF_STRING | MF_CHECKED, ctl::cmdTrayAnimation, L"Tray Animation");
    AppendMenuW(trayMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(trayMenu_, MF_STRING, ctl::cmdTrayRestore, L"Restore");
    AppendMenuW(trayMenu_, MF_STRING, ctl::cmdTrayExit, L"Exit");
}

void TMainForm::CreateLayout() {
    HFONT font = font_.get();
    leftPanel_ = CreatePanel(hwnd_, 0, 0, kLeftPanelWidth, kClientHeight, true);
    rightPanel_ = CreatePanel(hwnd_, kLeftPanelWidth, 0, kClientWidth - kLeftPanelWidth, kClientHeight, true);

    static const wchar_t* const pageEntries[] = {
        kPages[0].listEntry,  kPages[1].listEntry,  kPages[2].listEntry,  kPages[3].listEntry,
        kPages[4].listEntry,  kPages[5].listEntry,  kPages[6].listEntry,  kPages[7].listEntry,
        kPages[8].listEntry,  kPages[9].listEntry,  kPages[10].listEntry, kPages[11].listEntry,
        kPages[12].listEntry, kPages[13].listEntry, kPages[14].listEntry, nullptr};
    const ControlSpec left[] = {
        {.id = ctl::spSkinListBox1,
         .kind = ControlKind::ListBox,
         .x = 17,
         .y = 55,
         .w = 137,
         .h = 321,
         .items = pageEntries},
        {.id = ctl::RepairIconCacheButton,
         .kind = ControlKind::Button,
         .caption = L"Repair Icon Cache",
         .x = 17,
         .y = 390,
         .w = 140,
         .h = 25,
         .hidden = true},
        {.id = ctl::RebuildIconCacheButton,
         .kind = ControlKind::Button,
         .caption = L"Rebuild Icon Cache",
         .x = 17,
         .y = 420,
         .w = 140,
         .h = 25,
         .hidden = true},
        {.id = ctl::spSkinMemo1,
         .kind = ControlKind::Edit,
         .x = 17,
         .y = 450,
         .w = 40,
         .h = 21,
         .hidden = true},
    };
    controls_.CreateAll(leftPanel_, left, font);
    controls_.OnChange(ctl::spSkinListBox1, [this] { spSkinListBox1ListBoxClick(); });
    controls_.OnChange(ctl::RepairIconCacheButton, [this] { RepairIconCache1Click(); });
    controls_.OnChange(ctl::RebuildIconCacheButton, [this] { RebuildIconCache1Click(); });

    notebook_ = controls_.Create(rightPanel_,
                                 {.id = ctl::spSkinNotebook1,
                                  .kind = ControlKind::GroupBox,
                                  .caption = kPages[0].caption,
                                  .x = 20,
                                  .y = 20,
                                  .w = 485,
                                  .h = 469},
                                 font);
    SetWindowLongPtrW(notebook_, GWL_STYLE, GetWindowLongPtrW(notebook_, GWL_STYLE) | WS_CLIPSIBLINGS);
    for (int page = 1; page <= kPageCount; ++page) {
        HWND hwnd = CreatePanel(rightPanel_, 25, 33, kPageWidth, kPageHeight, false);
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowTextW(hwnd, kPages[page - 1].caption);
        pages_[static_cast<std::size_t>(page)] = hwnd;
    }
    // The browsing pages first: the icon pages bind the buttons of all ten pages.
    CreateDirectoriesPage();
    CreateFavoritesPage();
    CreateIconPages();
    CreateThemePage();
    CreateDesktopControlsPage();
    CreateStartupPage();
    CreateInterfacePage();
    CreateStartButtonPage();
}

LRESULT CALLBACK TMainForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* form = static_cast<TMainForm*>(create->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam == 0) {
            OnCommand(LOWORD(wParam));
            return 0;
        }
        controls_.Route(message, wParam, lParam);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (controls_.Route(message, wParam, lParam))
            return 0;
        break;
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (measure->CtlType == ODT_LISTBOX) {
            measure->itemHeight = 44;
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = controls_.SwatchBrush(reinterpret_cast<HWND>(lParam))) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_INITMENU:
        if (reinterpret_cast<HMENU>(wParam) == menuBar_)
            MenuBarMainMenuItemClick();
        return 0;
    case WM_SIZE:
        if (leftPanel_ && wParam != SIZE_MINIMIZED) {
            int w = LOWORD(lParam);
            int h = HIWORD(lParam);
            MoveWindow(leftPanel_, 0, 0, kLeftPanelWidth, h, TRUE);
            MoveWindow(rightPanel_, kLeftPanelWidth, 0, w > kLeftPanelWidth ? w - kLeftPanelWidth : 0, h,
                       TRUE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd_, &ps);
        EndPaint(hwnd_, &ps);
        if (firstPaint_)
            FormPaint();
        return 0;
    }
    case WM_TIMER:
        if (wParam == kTimerId) {
            Timer1Timer();
            return 0;
        }
        break;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd_, kTimerId);
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void TMainForm::OnCommand(int id) {
    if (id > ctl::cmdTrayPageFirst && id <= ctl::cmdTrayPageFirst + kPageCount) {
        DesktopIcons1Click(id - ctl::cmdTrayPageFirst);
        return;
    }
    switch (id) {
    case ctl::cmdLoadSkin:
        LoadSkin1Click();
        break;
    case ctl::cmdRestoreDefaultSkin:
        RestoreDefaultSkin1Click();
        break;
    case ctl::cmdExit:
    case ctl::cmdTrayExit:
        Exit1Click();
        break;
    case ctl::cmdRunSilent:
        RunSilent1Click();
        break;
    case ctl::cmdRunThenExit:
        RunthenExit1Click();
        break;
    case ctl::cmdRepairIconCache:
        RepairIconCache1Click();
        break;
    case ctl::cmdRebuildIconCache:
        RebuildIconCache1Click();
        break;
    case ctl::cmdHelpTopics:
        HelpTopics1Click();
        break;
    case ctl::cmdVisitWebSite:
        VisitOakhollow1Click();
        break;
    case ctl::cmdAbout:
        About1Click();
        break;
    case ctl::cmdTrayAnimation:
        TrayAnimation1Click();
        break;
    case ctl::cmdTrayRestore:
        Restore1Click();
        break;
    default:
        break;
    }
}

void TMainForm::DrawItem(const DRAWITEMSTRUCT& item) {
    int id = static_cast<int>(item.CtlID);
    if (ctl::IsIconPageControl(id) && ctl::RoleOfIconPageControl(id) == 0) {
        int page = (id - 3000) / 10;
        if (page < 1 || page > 8 || item.itemID == static_cast<UINT>(-1))
            return;
        // The row arrives with the colours of its state chosen, as the catalogue expects.
        bool selected = (item.itemState & ODS_SELECTED) != 0;
        SelectInDc brush(item.hDC, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        SetBkColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        DrawIconRow(*this, page, item);
    }
}

bool TMainForm::AnyPageChanged() const {
    for (int page = 1; page <= kPageCount; ++page)
        if (PageChanged(page))
            return true;
    return false;
}

int TMainForm::CurrentPage() const {
    int index = controls_.ComboIndex(ctl::spSkinListBox1);
    return index < 0 ? 0 : index + 1;
}

void TMainForm::SelectPage(int page) {
    SendMessageW(controls_.Get(ctl::spSkinListBox1), LB_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
    ShowPage(page, true);
}

HWND TMainForm::IconList(int page) const {
    return controls_.Get(ctl::IconListOfPage(page));
}

void TMainForm::AddIconRow(int page) {
    if (HWND list = IconList(page))
        SendMessageW(list, LB_ADDSTRING, 0, 0);
}

void TMainForm::ShowPage(int page, bool repaint) {
    if (page < 1 || page > kPageCount)
        return;
    for (int other = 1; other <= kPageCount; ++other)
        if (other != page)
            ShowWindow(Page(other), SW_HIDE);
    ShowWindow(Page(page), SW_SHOW);
    ProcessMessages();
    SetWindowTextW(notebook_, kPages[page - 1].caption);
    if (repaint)
        RedrawWindow(rightPanel_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    spSkinNotebook1PageChanged();
}

void TMainForm::Show() {
    FormShow();
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    SetForegroundWindow(hwnd_);
    // The first paint re-applies options; a window whose client area is all covered by
    // its panels may never be asked to paint itself.
    if (firstPaint_)
        FormPaint();
}

void TMainForm::Close() {
    if (!hwnd_)
        return;
    FormCloseQuery();
    DestroyWindow(hwnd_);
}

// ---- Creation, first show, first paint, closing ----

void TMainForm::FormCreate() {
    firstPaint_ = true;
    desktopIsWebPage_ = false;
    version_ = DecideVersionFlags(QueryWindowsVersion());
    try {
        TRegIniFile desktop;
        desktop.RootKey(HKEY_CURRENT_USER);
        if (desktop.OpenKey(L"Control Panel", false))
            controls_.SetText(ctl::Edit1, desktop.ReadString(L"Desktop", L"Wallpaper", L""));
    } catch (const RegistryError&) {
        // A wallpaper that cannot be read leaves the field empty.
    }
    LoadSettings();
    ctx_.companion.SetStartBtn();
    ctx_.companion.LoadFirstAniIcons();
    DiscoverCurrentIcons(*this);
    SendMessageW(controls_.Get(ctl::spSkinListBox1), LB_SETCURSEL, 0, 0);
    ShowPage(1, false);
    for (int page = 1; page <= 8; ++page)
        SendMessageW(IconList(page), LB_SETCURSEL, 0, 0);
    pageChanged_.fill(false);
    if (ctx_.flags.exitAfterStart && controls_.Checked(ctl::CheckBox4)) {
        ctx_.companion.SaveIconPos(0);
        ctx_.companion.RestoreIconPos(controls_.SliderPos(ctl::spSkinSlider2));
    }
}

void TMainForm::FormShow() {
    // The font sample's background takes the field colour of the skin; the hidden memo
    // carries it. With the plain look that is the window colour.
    controls_.SetSwatch(ctl::FontStylePanel, static_cast<int>(GetSysColor(COLOR_WINDOW)));
    // The Directories list, opened from the drive root down to its directory.
    HWND tree = controls_.Get(ctl::tspskintreefilelist1);
    SendMessageW(tree, LB_RESETCONTENT, 0, 0);
    const std::wstring& dir = dirs_.directoriesPage;
    for (std::size_t i = 0; i < dir.size(); ++i) {
        if (dir[i] != L'\\')
            continue;
        std::wstring level = dir.substr(0, i + 1);
        SendMessageW(tree, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level.c_str()));
    }
    if (PathExists(interfaceSkin_)) {
        // Loading a skin file is the skin engine's; until then the plain look stays.
    }
    backgroundPicture_ = CurrentSkin().Background();
    if (backgroundPicture_) {
        SetPanelBackground(leftPanel_, backgroundPicture_);
        SetPanelBackground(rightPanel_, backgroundPicture_);
    }
    if (ctx_.options.startPagePosition) {
        int page = *ctx_.options.startPagePosition + 1;
        SendMessageW(controls_.Get(ctl::spSkinListBox1), LB_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
        ShowPage(page, true);
    }
}

void TMainForm::FormPaint() {
    if (!firstPaint_)
        return;
    firstPaint_ = false;
    if (controls_.Checked(ctl::CheckBox13))
        CheckBox13Click();
    if (controls_.Checked(ctl::CheckBox4)) {
        ctx_.companion.SaveIconPos(0);
        ctx_.companion.RestoreIconPos(controls_.SliderPos(ctl::spSkinSlider2));
    }
    if (controls_.Checked(ctl::CheckBox2))
        ShowWindow(hwnd_, SW_MINIMIZE);
}

void TMainForm::FormCloseQuery() {
    if (AnyPageChanged() && AskYesNo(ctx_.ui, L"", kCloseQuestion)) {
        ProcessMessages();
        CommitChanges(*this, true);
        PauseWithMessages(1000);
    }
    SaveSettings();
    ctx_.companion.RemoveHookProc();
    FreeIconEntries(*this);
}

// ---- Navigation and menus ----

void TMainForm::spSkinListBox1ListBoxClick() {
    int page = CurrentPage();
    if (page >= 1)
        ShowPage(page, true);
}

void TMainForm::DesktopIcons1Click(int page) {
    if (IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
    SelectPage(page);
}

void TMainForm::MenuBarMainMenuItemClick() {
    RefreshMenuChecks();
}

void TMainForm::RefreshMenuChecks() {
    CheckMenuItem(optionsMenu_, ctl::cmdRunSilent,
                  MF_BYCOMMAND | (ctx_.flags.silentStart ? MF_CHECKED : MF_UNCHECKED));
}

void TMainForm::spSkinNotebook1PageChanged() {
    if (!controls_.Checked(ctl::CheckBox19))
        return;
    int page = 0;
    if (GetWindowTextLengthW(notebook_) > 0) {
        wchar_t caption[64] = {};
        GetWindowTextW(notebook_, caption, 64);
        if (std::wstring(caption) == L"Animations")
            page = 7;
        else if (std::wstring(caption) == L"System Icons")
            page = 8;
    }
    if (page == 0)
        return;
    using ctl::IconPageRole;
    for (IconPageRole role : {IconPageRole::Banner, IconPageRole::List, IconPageRole::Change,
                              IconPageRole::Extract, IconPageRole::Restore, IconPageRole::Undo})
        controls_.Show(ctl::IconPageControl(page, role), false);
    if (page == 7) {
        controls_.Show(ctl::AnimationSpeedLabel, false);
        controls_.Show(ctl::spSkinSlider1, false);
        controls_.Show(ctl::AnimationNotice, true);
    } else {
        controls_.Show(ctl::SystemIconsNotice, true);
    }
}

void TMainForm::Timer1Timer() {
    int shellText = 0;
    int shellBack = 0;
    ctx_.companion.GetIconTextColor(shellText, shellBack);
    int text = controls_.Swatch(ctl::FillPanel);
    int back = controls_.Swatch(ctl::CAShape6);
    if (IconTextColoursNeedReapply(text, back, fillTrans_, shellText, shellBack)) {
        if (fillTrans_)
            ctx_.companion.SetIconTextColor(text, -1);
        else if (text != back)
            ctx_.companion.SetIconTextColor(text, back);
    }
    if (controls_.Checked(ctl::CheckBox18)) {
        bool visible = false;
        ctx_.companion.CheckDesktop(visible);
        if (visible)
            ctx_.companion.HideDesktop();
    }
}

void TMainForm::Exit1Click() {
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TMainForm::RunSilent1Click() {
    bool checked = !(GetMenuState(optionsMenu_, ctl::cmdRunSilent, MF_BYCOMMAND) & MF_CHECKED);
    CheckMenuItem(optionsMenu_, ctl::cmdRunSilent, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    ctx_.flags.silentStart = checked;
}

void TMainForm::RunthenExit1Click() {
    bool checked = !(GetMenuState(optionsMenu_, ctl::cmdRunThenExit, MF_BYCOMMAND) & MF_CHECKED);
    CheckMenuItem(optionsMenu_, ctl::cmdRunThenExit, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    if (checked)
        controls_.SetChecked(ctl::CheckBox10, true);
    ctx_.flags.exitAfterStart = checked;
}

void TMainForm::TrayAnimation1Click() {
    bool checked = !(GetMenuState(trayMenu_, ctl::cmdTrayAnimation, MF_BYCOMMAND) & MF_CHECKED);
    CheckMenuItem(trayMenu_, ctl::cmdTrayAnimation, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    cycleIcons_ = checked;
}

void TMainForm::Restore1Click() {
    if (IsIconic(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
}

// Skins, help and the about box come with their own features.
void TMainForm::LoadSkin1Click() {}
void TMainForm::RestoreDefaultSkin1Click() {}
void TMainForm::HelpTopics1Click() {}
void TMainForm::VisitOakhollow1Click() {}
void TMainForm::About1Click() {}
// Icon cache repair and rebuild come with their own feature.
void TMainForm::RepairIconCache1Click() {}
void TMainForm::RebuildIconCache1Click() {}

void RunMessageLoop(TMainForm& form) {
    MSG msg;
    while (form.Handle() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        HWND main = form.Handle();
        if (main && TranslateAcceleratorW(main, form.Accelerators(), &msg))
            continue;
        if (main && IsDialogMessageW(main, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace lv
