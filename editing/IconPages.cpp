/*
 * Runs the icon pages: it builds their controls, fills the one catalogue they share, and passes
 * button presses on to the editing functions. CreateCatalogue comes first, as nearly everything
 * else does nothing without a catalogue; it may read one fixed page ahead, the other fixed pages
 * are read when first needed, and the desktop items and system icons arrive from background
 * readers through TakeFoundIcons. Row i of a list stands for entry i of its page, so the lists
 * hold no text of their own. Each edit works on a short-lived PageSession, whose callback repaints
 * the list and the banner.
 */
#include "editing/IconPages.h"

#include "base/CommandLine.h"
#include "base/ControlIds.h"
#include "base/SettingsTable.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/IconRowDrawing.h"
#include "editing/EditingCompanion.h"
#include "editing/ExtractIcon.h"
#include "editing/IconCacheRepair.h"
#include "editing/IconChoice.h"
#include "editing/IconEditing.h"

#include <utility>

namespace lv {

namespace {

constexpr wchar_t kSlowPageNoticeAnimation[] =
    L"The \"Desktop Animation\" page has been disabled in order to increase Lumivista load time. To display "
    L"this feature again, select the \"Inteface\" page and deselect the \"Reduce Lumivista Capabilities\" "
    L"checkbox.";
constexpr wchar_t kSlowPageNoticeSystemIcons[] =
    L"The \"Default System Icons\" page has been disabled in order to increase Lumivista load time. To "
    L"display this feature again, select the \"Inteface\" page and deselect the \"Reduce Lumivista "
    L"Capabilities\" checkbox.";

// The line under way on the Default System Icons page while its walk runs, followed by
// the number found so far; the benchmark watches for its end.
constexpr wchar_t kSystemIconsProgress[] = L"Looking for system icons... ";
// Found icons are taken at most this often: each batch of rows costs the list a redraw
// of its scroll bar, and a walk hands over a few rows at a time.
constexpr DWORD kTakeInterval = 100;

// Discovery's hand-over of desktop items through the library bound at start.
class LibraryDesktopIcons : public DesktopIconSource {
public:
    // Only a reference is kept, so the library must outlive this object.
    explicit LibraryDesktopIcons(const CompanionLibrary& library) : library_(library) {}
    void GetIconFromList(int desktopIconIndex) override { library_.GetIconFromList(desktopIconIndex); }

private:
    const CompanionLibrary& library_;
};

// Everything one handler call of the editing works on. An entry changed shows in its list
// and, through entryChanged, in the banner.
struct PageSession {
    PageSession(PageContext& context, IconCatalogue& catalogue, std::function<void(int page)> entryChanged)
        : companion(context.Companion()), session{catalogue,
                                                  context.ChangedPages(),
                                                  companion,
                                                  kSettingsKey,
                                                  context.Directories().icon,
                                                  context.Directories().work,
                                                  [&context, entryChanged](int page) {
                                                      // The rows are drawn from the catalogue, so
                                                      // repainting the list is enough to show a changed
                                                      // entry; no row has to be replaced.
                                                      HWND list =
                                                          context.Controls().Get(ctl::IconListOfPage(page));
                                                      if (list)
                                                          InvalidateRect(list, nullptr, TRUE);
                                                      entryChanged(page);
                                                  },
                                                  WriteRights{WriteRights::KeyCanBeWritten,
                                                              context.Version().isWin2000XP}} {}
    // Declared before session because members are initialised in this order and session is built
    // from companion.
    LibraryEditingCompanion companion;
    EditingSession session;
};

} // namespace

IconPages::IconPages(PageContext& context) : context_(context) {}

IconPages::~IconPages() = default;

void IconPages::Create(int page, HWND panel, HFONT font) {
    if (page < kFirstIconPage || page > kLastIconPage)
        return;
    ControlSet& controls = context_.Controls();
    // One font serves the lists of all these pages; it is made with the first page and kept for
    // DrawRow.
    if (!rowFont_)
        rowFont_.reset(CreateFontW(-kIconRowFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, kIconRowFontName));
    CreateIconPageFrame(controls, panel, page, ControlKind::IconList, font);
    controls.SetFont(ctl::IconListOfPage(page), rowFont_.get());
    controls.OnChange(ctl::IconListOfPage(page), [this, page] { IconListClick(page); });
    // A fixed page reads the icons in force when it is first made; a page read in the
    // background lists what was found so far.
    controls.WhenCreated(panel, [this, page] {
        // These steps wait until the controls exist, since both the banner and the list are looked
        // up by their ids.
        banners_[static_cast<std::size_t>(page)].Attach(
            context_.Controls().Get(ctl::IconPageControl(page, ctl::IconPageRole::Banner)));
        // The reading comes before the listing, so that the count already includes the entries it
        // found.
        DiscoverFixedPage(page);
        if (Catalogue())
            ListRows(page, Catalogue()->Count(page));
    });
    if (page == DesktopAnimationPage)
        CreateAnimationControls(panel, font);
    else if (page == SystemIconsPage)
        CreateSystemIconsControls(panel, font);
}

// The notice is created hidden in the middle of the page; ShowSlowPageNotice later shows it in
// place of the list, the buttons and the slider.
void IconPages::CreateAnimationControls(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();

    const ControlSpec animation[] = {
        {.id = ctl::AnimationSpeedLabel,
         .kind = ControlKind::Label,
         .caption = L"Animation Speed:",
         .x = 316,
         .y = 90,
         .w = 140,
         .h = 16},
        {.id = ctl::spSkinSlider1,
         .kind = ControlKind::Slider,
         .x = 312,
         .y = 108,
         .w = 148,
         .h = 30,
         .minValue = 0,
         .maxValue = 100},
        {.id = ctl::AnimationNotice,
         .kind = ControlKind::WrapLabel,
         .caption = kSlowPageNoticeAnimation,
         .x = 111,
         .y = 204,
         .w = 262,
         .h = 59,
         .hidden = true},
    };
    controls.CreateAll(panel, animation, font);
    controls.OnChange(ctl::spSkinSlider1, [this] { spSkinSlider1Change(); });
}

// The path and progress labels start without text: the first is filled when a row is clicked, the
// second while the background walk runs.
void IconPages::CreateSystemIconsControls(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();

    const ControlSpec systemIcons[] = {
        {.id = ctl::SystemIconPathLabel, .kind = ControlKind::Label, .x = 12, .y = 424, .w = 445, .h = 16},
        {.id = ctl::SystemIconsProgress,
         .kind = ControlKind::WrapLabel,
         .x = 316,
         .y = 80,
         .w = 150,
         .h = 45},
        {.id = ctl::SystemIconsNotice,
         .kind = ControlKind::WrapLabel,
         .caption = kSlowPageNoticeSystemIcons,
         .x = 111,
         .y = 204,
         .w = 262,
         .h = 59,
         .hidden = true},
    };
    controls.CreateAll(panel, systemIcons, font);
}

HWND IconPages::List(int page) const {
    return context_.Controls().Get(ctl::IconListOfPage(page));
}

// LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected, so a missing list and a list
// without a selection look the same to callers.
int IconPages::SelectedRow(int page) const {
    HWND list = List(page);
    return list ? static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) : -1;
}

// 0 means there is nothing to act on. Any other result also guarantees a catalogue, which is why
// the button handlers use Catalogue() without testing it again.
int IconPages::CurrentIconPage() const {
    int page = context_.CurrentPage();
    return IsIconPage(page) && Catalogue() ? page : 0;
}

// A first page outside the fixed range gets no reading ahead; the catalogue is then left empty for
// the later readings.
void IconPages::CreateCatalogue(int firstPage) {
    const ProgramDirectories& dirs = context_.Directories();
    IconCatalogueSetup setup;
    setup.paths = {dirs.windows, dirs.programFiles, context_.Version().IsNTFamily()};
    setup.homeDir = dirs.home;
    catalogue_ = std::make_unique<IconCatalogue>(std::move(setup));
    // Made before the reading ahead starts, because Options passes this pointer on to it.
    desktopIcons_ = std::make_unique<LibraryDesktopIcons>(context_.Companion());
    if (firstPage < DesktopIconsPage || firstPage > CursorsPage)
        return;
    // The page's reading, done ahead: it is this one.
    fixedPageRead_[static_cast<std::size_t>(firstPage)] = true;
    // The page was marked as read above, so DiscoverFixedPage will not read it a second time and
    // list its entries twice.
    firstPage_ = std::make_unique<FirstPageReading>(*catalogue_, firstPage, Options(false));
}

// The way to the catalogue for everything after CreateCatalogue: the first call takes in the page
// read ahead, so no caller works on the catalogue before that reading has been handed over. Using
// catalogue_ directly would skip this step.
IconCatalogue* IconPages::Catalogue() const {
    if (firstPage_) {
        // Moved out before Take, so that firstPage_ is already empty and no later or nested call
        // collects the same reading again.
        const std::unique_ptr<FirstPageReading> reading = std::move(firstPage_);
        BannerPictures banner = reading->Take();
        // Kept with its page number for the first ShowSelectedInBanner, which then need not load
        // the pictures itself.
        firstBanner_ = std::move(banner);
        firstBannerPage_ = reading->Page();
    }
    return catalogue_.get();
}

// The desktop icon source is passed as a plain pointer and stays owned by this object, which must
// outlive any reader given these options.
DiscoveryOptions IconPages::Options(bool loadFaster) const {
    DiscoveryOptions options;
    options.version = context_.Version();
    options.arguments = ProcessArguments();
    options.loadFaster = loadFaster;
    options.desktopIcons = desktopIcons_.get();
    return options;
}

// Each fixed page is read at most once, whether it is opened, edited through EditEntries or needed
// for its previews. Pages outside the fixed range are ignored here, as their icons come from the
// background readers.
void IconPages::DiscoverFixedPage(int page) {
    if (!Catalogue() || page < DesktopIconsPage || page > CursorsPage)
        return;
    bool& read = fixedPageRead_[static_cast<std::size_t>(page)];
    if (read)
        return;
    // Set before the reading, so a call made while it runs, or after it failed, does not start
    // another.
    read = true;
    // The lv:: prefix picks the free function; without it the name would mean this member.
    lv::DiscoverFixedPage(*Catalogue(), static_cast<IconPage>(page), Options(false));
}

// The previews are filled by reading the desktop icons page, so it is read here even if the user
// never opens it. Null when there is no catalogue.
const ThemePreviewPictures* IconPages::DesktopIconPreviews() {
    DiscoverFixedPage(DesktopIconsPage);
    return Catalogue() ? &Catalogue()->Previews() : nullptr;
}

// One empty row per entry (the catalogue draws it), the first selected; nothing on a page
// not yet made.
void IconPages::ListRows(int page, int count) {
    HWND list = List(page);
    if (!list)
        return;
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, 0);
    // Selecting by message sends no change notice to the parent, so the banner is updated by hand
    // below. With no rows the selection fails and the banner is shown empty.
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    ShowSelectedInBanner(page);
}

// Runs once: a second call finds discovery_ set and returns. A kind of icon that is not wanted is
// never pending, so SlowPagesRead does not wait for it.
void IconPages::StartBackgroundDiscovery(bool loadFaster) {
    if (!Catalogue() || discovery_)
        return;
    const DiscoveryOptions options = Options(loadFaster);
    // The readers only post; the window's thread takes what they found.
    HWND window = context_.Window();
    // The callback holds a copy of the window handle and not this object, so the reader threads
    // touch nothing that belongs to the window's thread.
    discovery_ =
        std::make_unique<BackgroundDiscovery>([window] { PostMessageW(window, kFoundIconsMessage, 0, 0); });
    desktopItemsPending_ = DesktopItemsWanted(options);
    systemIconsPending_ = SystemIconsWanted(options);
    if (desktopItemsPending_)
        discovery_->ReadDesktopItems(DesktopItemsReadingFor(*Catalogue(), options));
    if (systemIconsPending_) {
        walkingSystemIcons_ = true;
        ShowSystemIconsProgress(false);
        discovery_->WalkSystemIcons(Catalogue()->HomeDir());
    }
}

// Limits how often found icons are taken. If the last taking was 30 ms ago, a timer is set for the
// remaining 70 ms, and messages arriving until then return at once because the timer's taking will
// cover them.
void IconPages::FoundIconsWaiting() {
    if (takeScheduled_)
        return;
    // Unsigned subtraction stays right when GetTickCount wraps round to 0.
    const DWORD since = GetTickCount() - lastTaken_;
    if (since >= kTakeInterval) {
        TakeFoundIcons();
        return;
    }
    SetTimer(context_.Window(), kFoundIconsTimer, static_cast<UINT>(kTakeInterval - since), nullptr);
    takeScheduled_ = true;
}

void IconPages::TakeFoundIcons() {
    if (takeScheduled_) {
        // A window timer repeats until it is killed, so it is stopped here, whichever way this
        // call came about.
        KillTimer(context_.Window(), kFoundIconsTimer);
        takeScheduled_ = false;
    }
    lastTaken_ = GetTickCount();
    if (!discovery_ || !Catalogue())
        return;
    BackgroundDiscovery::Found found = discovery_->Take();
    AddRows(DesktopAnimationPage, found.desktopItems);
    AddRows(SystemIconsPage, found.systemIcons);
    // A pending flag can only fall: once a reader has reported its end, later takings leave it
    // false.
    desktopItemsPending_ &= !found.desktopItemsDone;
    systemIconsPending_ &= !found.systemIconsDone;
    if (walkingSystemIcons_)
        ShowSystemIconsProgress(found.systemIconsDone);
}

// Rows are only ever added at the end, so a row keeps its entry (and the entry the key it
// was found under) whatever arrives while the page is in use.
void IconPages::AddRows(IconPage page, std::vector<FoundIcon>& found) {
    if (found.empty())
        return;
    HWND list = List(page);
    // Without a list only the catalogue grows; the rows are added by ListRows when the page is
    // made.
    if (!list) {
        // The page's list, once made, lists every entry.
        for (FoundIcon& icon : found)
            Catalogue()->AddFoundIcon(page, std::move(icon));
        return;
    }
    // Noted before the loop adds entries. Only a list that was empty gets its first row selected;
    // otherwise the user's selection must stay where it is.
    const bool wasEmpty = Catalogue()->Count(page) == 0;
    // Without redrawing meanwhile: a list box that updates its scroll bar for every row
    // added takes tens of milliseconds a row under Wine.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (FoundIcon& icon : found) {
        // Entry and row are added in step, which keeps row i on entry i.
        Catalogue()->AddFoundIcon(page, std::move(icon));
        SendMessageW(list, LB_ADDSTRING, 0, 0);
    }
    if (wasEmpty)
        SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (wasEmpty)
        ShowSelectedInBanner(page);
}

// Reads "Looking for system icons... 12 found" during the walk and "12 system icons" at its end.
// The callers make sure there is a catalogue. Clearing the flag stops later takings from writing
// the label again.
void IconPages::ShowSystemIconsProgress(bool done) {
    const std::wstring count = std::to_wstring(Catalogue()->Count(SystemIconsPage));
    context_.Controls().SetText(ctl::SystemIconsProgress,
                                done ? count + L" system icons" : kSystemIconsProgress + count + L" found");
    if (done)
        walkingSystemIcons_ = false;
}

// The object is kept after stopping, so StartBackgroundDiscovery cannot start a second one.
void IconPages::StopDiscovery() {
    if (discovery_)
        discovery_->Stop();
}

void IconPages::CommitChanges(bool refreshAfter, const SettingsCommitHooks& hooks) {
    if (!Catalogue())
        return;
    // The background readers are told before the commit begins, not after it.
    if (discovery_)
        discovery_->RegistryWritten();
    PageSession editing(context_, *Catalogue(), EntryChanged());
    lv::CommitChanges(editing.session, context_.UI(), context_.DesktopIsWebPage(), refreshAfter, hooks);
}

// The fixed pages are all read first, so the edit also finds the entries of pages the user never
// opened. The two slow pages hold only what has been taken so far.
void IconPages::EditEntries(const std::function<void(EditingSession&)>& edit) {
    if (!Catalogue())
        return;
    for (int page = DesktopIconsPage; page <= CursorsPage; ++page)
        DiscoverFixedPage(page);
    PageSession editing(context_, *Catalogue(), EntryChanged());
    edit(editing.session);
}

// Testing discovery_ tells "not started yet" from "finished", since nothing is pending in either
// case.
bool IconPages::SlowPagesRead() const {
    return discovery_ && !desktopItemsPending_ && !systemIconsPending_;
}

std::uint64_t IconPages::ShellIconChosenAt(int shellIcon) const {
    return Catalogue() ? MiscellaneousShellIconChosenAt(*Catalogue(), shellIcon) : 0;
}

void IconPages::FreeIconEntries() {
    if (Catalogue())
        Catalogue()->FreeIconEntries();
}

// False means the control is not one of these lists and the caller must deal with it. True means
// it is, even when there was nothing to draw.
bool IconPages::DrawRow(const DRAWITEMSTRUCT& item) {
    int id = static_cast<int>(item.CtlID);
    if (!ctl::IsIconPageControl(id) || ctl::RoleOfIconPageControl(id) != 0)
        return false;
    // The list's id is 3000 plus ten times the page number, so 3070 belongs to page 7.
    int page = (id - 3000) / 10;
    // Windows sends an item number of -1 for an empty list that has the focus; there is no entry
    // to draw then.
    if (!IsIconPage(page) || item.itemID == static_cast<UINT>(-1) || !Catalogue())
        return true;
    // The list hands its own font over already; chosen again, whatever the surface holds.
    SelectInDc font(item.hDC, rowFont_.get());
    DrawIconRowItem(item, *Catalogue(), page);
    return true;
}

// Swaps the list, banner and buttons of a slow page for its notice. Other pages have no notice and
// are left alone.
void IconPages::ShowSlowPageNotice(int page) {
    if (page != DesktopAnimationPage && page != SystemIconsPage)
        return;
    ControlSet& controls = context_.Controls();
    using ctl::IconPageRole;
    for (IconPageRole role : {IconPageRole::Banner, IconPageRole::List, IconPageRole::Change,
                              IconPageRole::Extract, IconPageRole::Restore, IconPageRole::Undo})
        controls.Show(ctl::IconPageControl(page, role), false);
    if (page == DesktopAnimationPage) {
        controls.Show(ctl::AnimationSpeedLabel, false);
        controls.Show(ctl::spSkinSlider1, false);
        controls.Show(ctl::AnimationNotice, true);
    } else {
        controls.Show(ctl::SystemIconsNotice, true);
    }
}

void IconPages::ChangeIconClick() {
    int page = CurrentIconPage();
    if (!page)
        return;
    PageSession editing(context_, *Catalogue(), EntryChanged());
    PictureDialogChooser chooser(context_.UI(), context_.Window());
    // The result is not needed: a cancelled dialog has changed nothing, and an accepted one has
    // already been applied and redrawn.
    ChangeIcon(editing.session, chooser, page, SelectedRow(page), context_.BackgroundPicture());
}

void IconPages::UndoClick() {
    int page = CurrentIconPage();
    if (!page)
        return;
    PageSession editing(context_, *Catalogue(), EntryChanged());
    UndoIcon(editing.session, page, SelectedRow(page));
}

void IconPages::RestoreDefaultClick() {
    int page = CurrentIconPage();
    if (!page)
        return;
    PageSession editing(context_, *Catalogue(), EntryChanged());
    // The desktop item comes back through the hand-over files, which the background reader
    // of this page may be using.
    std::unique_lock<std::mutex> handOver(HandOverFilesLock(), std::defer_lock);
    // Locked for this page only, so the others never wait for the background reader. It is held
    // until the function returns, and as a std::mutex cannot be locked twice by one thread,
    // nothing called by RestoreDefaultIcon may take it again.
    if (page == DesktopAnimationPage)
        handOver.lock();
    RestoreDefaultIcon(editing.session, page, SelectedRow(page));
}

// Nothing is reported on these pages when the editor cannot be started.
void IconPages::ExtractIconClick() {
    int page = CurrentIconPage();
    if (!page)
        return;
    ExtractIconOnIconPage(ExtractIconSetupOf(context_), *Catalogue(), page, SelectedRow(page));
}

// The companion library's animation timer takes the speed.
void IconPages::spSkinSlider1Change() {
    context_.Companion().ResetAniTimer(context_.Controls().SliderPos(ctl::spSkinSlider1));
}

void IconPages::RepairIconCache(const SettingsCommitHooks& hooks) {
    if (!Catalogue())
        return;
    PageSession editing(context_, *Catalogue(), EntryChanged());
    IconCacheCommand command{editing.session, context_.UI(), context_.DesktopIsWebPage(), hooks};
    lv::RepairIconCache(command);
}

void IconPages::RebuildIconCache(SystemRequests& system, const SettingsCommitHooks& hooks) {
    if (!Catalogue())
        return;
    PageSession editing(context_, *Catalogue(), EntryChanged());
    IconCacheCommand command{editing.session, context_.UI(), context_.DesktopIsWebPage(), hooks};
    // The local application data folder is looked up from Vista on; an earlier Windows gets an
    // empty string in its place.
    const IconCachePlaces places{context_.Directories().windows,
                                 context_.Version().IsVistaOrLater() ? LocalAppDataFolder() : std::wstring()};
    lv::RebuildIconCache(command, system, context_.Version(), places);
}

void IconPages::IconListClick(int page) {
    ShowSelectedInBanner(page);
    if (page == SystemIconsPage)
        spSkinListBox9ListBoxClick();
}

// The callback holds this object's address, so it must not be kept longer than the object; here it
// lives only as long as one PageSession.
std::function<void(int page)> IconPages::EntryChanged() {
    return [this](int page) { ShowSelectedInBanner(page); };
}

void IconPages::ShowSelectedInBanner(int page) {
    if (!IsIconPage(page))
        return;
    IconBanner& banner = banners_[static_cast<std::size_t>(page)];
    const int row = SelectedRow(page);
    // Calling Catalogue() here, before the test below, matters: it may be the call that takes in
    // the page read ahead and so sets firstBannerPage_ and firstBanner_.
    const IconRec* entry = Catalogue() ? Catalogue()->IconEntryAt(page, row) : nullptr;
    // The page read ahead brought its first row's pictures, for the banner's first showing.
    if (page == std::exchange(firstBannerPage_, 0) && row == 0 && entry) {
        // The test has cleared firstBannerPage_ whichever page asked, so these pictures are used
        // for the very first showing or not at all. Later showings load afresh and follow any
        // edit.
        banner.Show(std::move(firstBanner_));
        return;
    }
    // Without an entry, as in an empty list, the banner is given empty pictures, so nothing of an
    // earlier selection stays on screen.
    banner.Show(entry ? BannerPicturesOf(*Catalogue(), page, *entry) : BannerPictures{});
}

void IconPages::spSkinListBox9ListBoxClick() {
    if (!Catalogue())
        return;
    // When no path comes back for the row, the label keeps the text it had.
    if (std::optional<std::wstring> path = SystemIconsPathLabel(*Catalogue(), SelectedRow(SystemIconsPage)))
        context_.Controls().SetText(ctl::SystemIconPathLabel, *path);
}

} // namespace lv
