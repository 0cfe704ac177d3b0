// The main window and its layout: the two panels, the page list, the notebook with its
// fifteen pages, and the window procedure that hands each message to its handler.
#include "app/MainForm.h"

#include "editing/PageTable.h"
#include "base/ControlIds.h"
#include "base/MessagePump.h"
#include "base/SystemChanges.h"
#include "catalogue/IconPicture.h"
#include "controls/EPanel.h"
#include "controls/PanelWindow.h"
#include "controls/ProcedureBoundary.h"
#include "controls/Skin.h"

#include <commctrl.h>

#include <utility>

namespace lv {

namespace {

constexpr wchar_t kMainFormClass[] = L"TMainForm";
constexpr int kClientWidth = 702;
constexpr int kClientHeight = 516;
constexpr int kLeftPanelWidth = 173;

} // namespace

TMainForm::TMainForm(MainFormContext context) : ctx_(std::move(context)) {}

TMainForm::~TMainForm() {
    if (JournalInForce() == journal_.get())
        UseChangeJournal(nullptr);
    // The tray icon leaves the notification area with the program.
    trayIcon_.reset();
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void TMainForm::RegisterClasses(HINSTANCE instance) {
    // The bar classes include the trackbar, which has to be registered before a slider can be
    // created.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterPanelClass(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    // The program's own icon, on the caption and the taskbar button.
    wc.hIcon =
        static_cast<HICON>(LoadImageW(instance, kMainIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    // Loaded at its own size so that the large icon need not be scaled down for the caption.
    // Shared icons belong to the system and must not be destroyed here.
    wc.hIconSm =
        static_cast<HICON>(LoadImageW(instance, kMainIconName, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kMainFormClass;
    RegisterClassExW(&wc);
}

bool TMainForm::Create(HWND owner) {
    // The window's settings and what its first sight needs come first: the page it opens on
    // is read meanwhile (FormCreate), while the window and its layout are made.
    BindWindowSettings();
    FormCreate();
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
    const DWORD exStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    RECT rc{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&rc, style, TRUE, exStyle);
    int w = rc.right - rc.left;
    int h = rc.bottom - rc.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    hwnd_ = CreateWindowExW(exStyle, kMainFormClass, L"Lumivista", style, x, y, w, h, owner, menu_.Bar(),
                            GetModuleHandleW(nullptr), this);
    if (!hwnd_)
        return false;
    menu_.HandToWindow();
    font_.reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
    CreateLayout();
    ShowFirstPage();
    return true;
}

void TMainForm::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    // Every page holds its settings; the tray icon's component comes before the settings
    // that show it and set its cycling, the window needs it only from then on.
    CreateAllPages();
    CreateTrayIcon();
    FormLoad();
    SetTimer(hwnd_, kTimerId, 1000, nullptr);
    // Here, where every start passes: in view for a start that stays, before the closing for
    // one that closes at once. The next start finds the folder taken and says nothing.
    if (!homeNotice_.empty())
        ctx_.ui.ShowAlert(L"Lumivista", std::exchange(homeNotice_, {}));
}

void TMainForm::CreateLayout() {
    leftPanel_ = CreatePanel(hwnd_, 0, 0, kLeftPanelWidth, kClientHeight, true);
    rightPanel_ = CreatePanel(hwnd_, kLeftPanelWidth, 0, kClientWidth - kLeftPanelWidth, kClientHeight, true);
    CreatePageList();
    notebook_ = controls_.Create(rightPanel_,
                                 {.id = ctl::spSkinNotebook1,
                                  .kind = ControlKind::GroupBox,
                                  .caption = kPages[0].caption,
                                  .x = 20,
                                  .y = 20,
                                  .w = 485,
                                  .h = 469},
                                 font_.get());
    SetWindowLongPtrW(notebook_, GWL_STYLE, GetWindowLongPtrW(notebook_, GWL_STYLE) | WS_CLIPSIBLINGS);
}

void TMainForm::CreatePageList() {
    static const wchar_t* const pageEntries[] = {
        kPages[0].listEntry,  kPages[1].listEntry,  kPages[2].listEntry,  kPages[3].listEntry,
        kPages[4].listEntry,  kPages[5].listEntry,  kPages[6].listEntry,  kPages[7].listEntry,
        kPages[8].listEntry,  kPages[9].listEntry,  kPages[10].listEntry, kPages[11].listEntry,
        kPages[12].listEntry, kPages[13].listEntry, kPages[14].listEntry, nullptr};
    const ControlSpec pageList{.id = ctl::spSkinListBox1,
                               .kind = ControlKind::ListBox,
                               .x = 17,
                               .y = 55,
                               .w = 137,
                               .h = 321,
                               .items = pageEntries};
    controls_.Create(leftPanel_, pageList, font_.get());
    // The panel's hidden controls are made once the window is in view (Show).
    controls_.Defer(leftPanel_);
    const ControlSpec hidden[] = {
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
    controls_.CreateAll(leftPanel_, hidden, font_.get());
    controls_.OnChange(ctl::spSkinListBox1, [this] { spSkinListBox1ListBoxClick(); });
    controls_.OnChange(ctl::RepairIconCacheButton, [this] { RepairIconCache1Click(); });
    controls_.OnChange(ctl::RebuildIconCacheButton, [this] { RebuildIconCache1Click(); });
}

// A page's panel and what it declares on it are made when the page is first needed: the page
// the window opens on as it comes into view, every other one before the settings load. Its
// controls are made when it is first shown: what a page holds until then (the settings
// loaded into it, its handlers run) needs no window.
HWND TMainForm::PagePanel(int page) {
    HWND& panel = pages_[static_cast<std::size_t>(page)];
    if (!panel) {
        panel = CreatePanel(rightPanel_, 25, 33, kPageWidth, kPageHeight, false, kPages[page - 1].caption);
        controls_.Defer(panel);
        CreatePage(page, panel);
    }
    return panel;
}

void TMainForm::CreatePage(int page, HWND panel) {
    HFONT font = font_.get();
    switch (page) {
    case kDirectoriesPage:
        directoriesPage_.Create(panel, font);
        break;
    case kFavoritesPage:
        favoritesPage_.Create(panel, font);
        break;
    case kThemesPage:
        themePage_.Create(panel, font);
        themePage_.TakeDesktopIconsFrom([this] { return iconPages_.DesktopIconPreviews(); });
        break;
    case kDesktopControlsPage:
        desktopControlsPage_.Create(panel, font);
        break;
    case kStartupOptionsPage:
        startupPage_.Create(panel, font);
        break;
    case kInterfacePage:
        interfacePage_.Create(panel, font);
        break;
    case kStartButtonPage:
        startButtonPage_.Create(panel, font);
        break;
    default:
        iconPages_.Create(page, panel, font);
        break;
    }
    BindIconButtons(page);
}

void TMainForm::CreateAllPages() {
    for (int page = 1; page <= kPageCount; ++page)
        PagePanel(page);
}

// The four buttons of the icon pages and the two browsing pages share one handler each.
void TMainForm::BindIconButtons(int page) {
    using ctl::IconPageControl;
    using ctl::IconPageRole;
    if (page > kFavoritesPage)
        return;
    controls_.OnChange(IconPageControl(page, IconPageRole::Change), [this] { ChangeIconClick(); });
    controls_.OnChange(IconPageControl(page, IconPageRole::Extract), [this] { ExtractIconClick(); });
    controls_.OnChange(IconPageControl(page, IconPageRole::Restore), [this] { RestoreDefaultClick(); });
    controls_.OnChange(IconPageControl(page, IconPageRole::Undo), [this] { UndoClick(); });
}

// Ties the window to its form during WM_NCCREATE and then hands each message to HandleMessage
// inside the procedure boundary.
LRESULT CALLBACK TMainForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* form = static_cast<TMainForm*>(create->lpCreateParams);
        // Set here, before CreateWindowExW returns, because the handlers already use hwnd_ for
        // messages that arrive during creation.
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, and the destructor clears
    // the pointer before it destroys the window.
    if (!form)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Every handler of the window runs inside: what fails is shown as the user's action failing.
    return ProcedureBoundary(L"main window", WhenCaught::LogAndReport, LRESULT{0},
                             [&] { return form->HandleMessage(message, wParam, lParam); });
}

bool TMainForm::NeedsStartFinished(UINT message) {
    return message == WM_COMMAND || message == WM_HSCROLL || message == WM_VSCROLL || message == WM_CLOSE;
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // What the user (or another program) does meets the window as every start leaves it.
    if (NeedsStartFinished(message))
        FinishStart();
    switch (message) {
    case WM_COMMAND:
        if (lParam == 0)
            OnCommand(LOWORD(wParam));
        else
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
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The two browsing pages' lists draw their own rows; the icon pages' the catalogue.
        if (tspskintreefilelist* list = tspskintreefilelist::FromHandle(item.hwndItem))
            list->DrawItem(item);
        else
            iconPages_.DrawRow(item);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = controls_.SwatchBrush(reinterpret_cast<HWND>(lParam))) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_INITMENU:
        if (reinterpret_cast<HMENU>(wParam) == menu_.Bar())
            MenuBarMainMenuItemClick();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            ResizePanels(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        // The panels cover the client area: only the first paint has work to do, once the
        // options it puts back in force are loaded.
        { PaintDc paint(hwnd_); }
        if (firstPaint_ && loaded_)
            FormPaint();
        return 0;
    }
    case kFoundIconsMessage:
        iconPages_.FoundIconsWaiting();
        return 0;
    case WM_TIMER:
        if (wParam == kTimerId) {
            Timer1Timer();
            return 0;
        }
        if (wParam == kFoundIconsTimer) {
            iconPages_.TakeFoundIcons();
            return 0;
        }
        break;
    case WM_DISPLAYCHANGE:
        DisplayChanged();
        break;
    case WM_SHOWWINDOW:
        // However the window comes into view, the page it shows is made first.
        if (wParam)
            CreatePageShown(CurrentPage());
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

// Keeps the left panel at its fixed width and gives the right one the rest: 702 leaves 529, and a
// width of 150 leaves 0 instead of a negative number.
void TMainForm::ResizePanels(int width, int height) {
    // WM_SIZE can arrive during creation, before CreateLayout has made the panels.
    if (!leftPanel_)
        return;
    MoveWindow(leftPanel_, 0, 0, kLeftPanelWidth, height, TRUE);
    MoveWindow(rightPanel_, kLeftPanelWidth, 0, width > kLeftPanelWidth ? width - kLeftPanelWidth : 0, height,
               TRUE);
}

// Fetches the skin's background once and gives the same picture to both panels and the shared
// background, so that they match.
void TMainForm::TileSkinBackground() {
    backgroundPicture_ = CurrentSkin().Background();
    SetPanelBackground(leftPanel_, backgroundPicture_);
    SetPanelBackground(rightPanel_, backgroundPicture_);
    SharedBackground().SetPicture(backgroundPicture_);
}

// Turns the list index into a page number: index 6 is page 7, and no selection (-1) becomes 0,
// which stands for no page.
int TMainForm::CurrentPage() const {
    int index = controls_.ComboIndex(ctl::spSkinListBox1);
    return index < 0 ? 0 : index + 1;
}

// Setting the selection from code sends no notification, so the page has to be shown explicitly.
// Page 0 clears the selection, and ShowPage then leaves the visible page alone.
void TMainForm::SelectPage(int page) {
    SendMessageW(controls_.Get(ctl::spSkinListBox1), LB_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
    ShowPage(page, true);
}

// Showing a page: it becomes the one notebook page shown, pending messages are handled
// once, and the notebook takes its caption.
void TMainForm::ShowPage(int page, bool repaint) {
    if (page < 1 || page > kPageCount)
        return;
    // A window not yet in view makes the page when it comes into view (WM_SHOWWINDOW): a
    // start that closes at once makes none.
    if (IsWindowVisible(hwnd_))
        CreatePageShown(page);
    for (int other = 1; other <= kPageCount; ++other)
        if (HWND panel = pages_[static_cast<std::size_t>(other)]; panel && other != page)
            ShowWindow(panel, SW_HIDE);
    ShowWindow(PagePanel(page), SW_SHOW);
    ProcessMessages();
    SetWindowTextW(notebook_, kPages[page - 1].caption);
    if (repaint)
        RedrawWindow(rightPanel_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    spSkinNotebook1PageChanged();
}

void TMainForm::CreatePageShown(int page) {
    if (page < 1 || page > kPageCount)
        return;
    HWND panel = PagePanel(page);
    if (!controls_.IsDeferred(panel))
        return;
    // Above the notebook's frame, though made after it.
    SetWindowPos(panel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    controls_.CreateDeferred(panel);
}

void TMainForm::spSkinListBox1ListBoxClick() {
    int page = CurrentPage();
    if (page >= 1)
        ShowPage(page, true);
}

// The slow pages show their notice in place of their list when the faster start skipped
// them (known once the settings are loaded; FormLoad looks again).
void TMainForm::spSkinNotebook1PageChanged() {
    if (!loaded_ || !interfacePage_.LoadsFaster())
        return;
    std::wstring caption(64, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(notebook_, caption.data(), 64)));
    if (caption == kPages[DesktopAnimationPage - 1].caption)
        iconPages_.ShowSlowPageNotice(DesktopAnimationPage);
    else if (caption == kPages[SystemIconsPage - 1].caption)
        iconPages_.ShowSlowPageNotice(SystemIconsPage);
}

// The window appears at once with the page it opens on and takes input once that is
// painted. The settings load right after, while the window waits for the user: a command
// meets them in force, since it finishes the start first. The slow pages then go on
// filling in the background.
void TMainForm::Show() {
    PutStoredSkinInForce();
    ShowPageChosenOnCommandLine();
    // No click reaches the window before its first page is painted.
    if (!loaded_)
        EnableWindow(hwnd_, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    EnableWindow(hwnd_, TRUE);
    SetForegroundWindow(hwnd_);
    if (!IsChild(hwnd_, GetFocus()))
        SetFocus(hwnd_);
    startSteps_.Add([this] { SetWindowIcons(); });
    startSteps_.Add([this] { controls_.CreateDeferred(leftPanel_); });
    // Each page is declared in a step of its own (the load needs them all).
    for (int page = 1; page <= kPageCount; ++page)
        startSteps_.Add([this, page] { PagePanel(page); });
    startSteps_.Add([this] { Load(); });
    startSteps_.Add([this] {
        FormShow();
        // The first paint re-applies options; a window whose client area is all covered by
        // its panels may never be asked to paint itself.
        if (firstPaint_)
            FormPaint();
        iconPages_.StartBackgroundDiscovery(interfacePage_.LoadsFaster());
    });
}

// Set on the window too, once in view (it shows the class's, the same, until then): what
// asks the window for its icon (WM_GETICON) gets the program's.
void TMainForm::SetWindowIcons() {
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, static_cast<LPARAM>(GetClassLongPtrW(hwnd_, GCLP_HICON)));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(GetClassLongPtrW(hwnd_, GCLP_HICONSM)));
}

void TMainForm::Close() {
    // The closing steps pump messages (the commit, the pause after it): a second close, by
    // the close box, Alt+X or Exit, must not run them again nor destroy the window under them.
    if (!hwnd_ || closing_)
        return;
    // A command that handles messages (an item button, a theme Apply, the icon-cache
    // repair) runs below this message: it is asked to stop, and the window closes once it
    // has ended, so that nothing of the command runs after the hook is removed.
    if (CommandInProgress::Running()) {
        const HWND hwnd = hwnd_;
        CommandInProgress::StopAll([hwnd] { PostMessageW(hwnd, WM_CLOSE, 0, 0); });
        return;
    }
    // The closing saves what the start loaded; a close asked from inside a step of it (its
    // message box) leaves the steps after it undone.
    FinishStart();
    startSteps_.Discard();
    closing_ = true;
    FormCloseQuery();
    DestroyWindow(hwnd_);
}

} // namespace lv
