// The eight icon pages (1 to 8) on top of the catalogue and the editing: an owner-drawn
// list of items, a banner and the four shared buttons on each; the animation speed slider
// of the Desktop Animation page and the icon path and progress line of the Default System
// Icons page, both with the notice shown when they are skipped for a faster start. Pages
// 1 to 6 read the icons in force when each is first made (the one the window opens on while
// the window is being made, on a thread of its own); pages 7 and 8 fill in the background
// from the first show on, row by row, and are usable meanwhile. The commit writes them at
// closing.
#pragma once

#include "catalogue/BackgroundDiscovery.h"
#include "catalogue/Discovery.h"
#include "base/Handles.h"
#include "catalogue/IconCatalogue.h"
#include "controls/SystemRequests.h"
#include "editing/CommitChanges.h"
#include "editing/IconPageFrame.h"
#include "editing/IconPageFrameBanner.h"
#include "editing/IconPagesFirstPage.h"
#include "editing/PageContext.h"

#include <array>
#include <functional>
#include <memory>

namespace lv {

// Posted to the main window when the background readers have found icons, and the timer
// of the window that takes them a little later.
inline constexpr UINT kFoundIconsMessage = WM_APP + 17;
inline constexpr UINT_PTR kFoundIconsTimer = 17;

class IconPages : public IconButtonsPage {
public:
    explicit IconPages(PageContext& context);
    IconPages(const IconPages&) = delete;
    IconPages& operator=(const IconPages&) = delete;
    ~IconPages() override;

    // Declares icon page `page` (1 to 8) on its panel.
    void Create(int page, HWND panel, HFONT font);

    // The pages' entry lists, empty (at creation: a start that closes at once reads none).
    // firstPage: the page the window opens on, when it is one of pages 1 to 6: it is read
    // meanwhile, on a thread of its own (FirstPageReading); 0 for none.
    void CreateCatalogue(int firstPage = 0);
    // The theme page's previews, from the Desktop Icons page's entries (read now when that
    // page was not yet); null before CreateCatalogue.
    const ThemePreviewPictures* DesktopIconPreviews();
    // Starts reading pages 7 and 8 in the background, honouring the "/a" and "/r" switches
    // and the faster start; their rows arrive with kFoundIconsMessage.
    void StartBackgroundDiscovery(bool loadFaster);
    // kFoundIconsMessage: found icons wait; they are taken now, or by kFoundIconsTimer
    // when the last were taken only just before.
    void FoundIconsWaiting();
    // The entries and rows of what the readers found.
    void TakeFoundIcons();
    // Stops the background readers at once (at close); what they did not hand over is
    // not listed, and a recording of the defaults under way leaves nothing behind.
    void StopDiscovery();
    // When the user chose the changed Miscellaneous entry that the commit writes as "Shell
    // Icons" value shellIcon; 0 when none is changed.
    std::uint64_t ShellIconChosenAt(int shellIcon) const;
    // Writes every page that holds changes (hooks: the settings pages' own steps).
    void CommitChanges(bool refreshAfter, const SettingsCommitHooks& hooks);
    // Runs edit with the editing session the four buttons work with, every fixed page read
    // first: a command that changes entries of any page as the buttons would (a look
    // opened), before the commit writes them.
    void EditEntries(const std::function<void(EditingSession&)>& edit);
    // The background readers have handed over everything of pages 7 and 8 they are to read
    // (a page the start skips counts as read); false before they were started.
    bool SlowPagesRead() const;
    // "Repair Icon Cache": the commit without its own refresh, the refresh, a pause and the
    // animations reloaded; the Start button set again in any case.
    void RepairIconCache(const SettingsCommitHooks& hooks);
    // "Rebuild Icon Cache": asks, commits, deletes the shell's icon cache file and asks
    // Windows (through system) to restart.
    void RebuildIconCache(SystemRequests& system, const SettingsCommitHooks& hooks);
    // Frees every page's entries (at close).
    void FreeIconEntries();
    // Draws a row of one of the eight lists; false when the item is none of theirs.
    bool DrawRow(const DRAWITEMSTRUCT& item);
    // A page skipped for a faster start shows its notice in place of its list.
    void ShowSlowPageNotice(int page);

    // The four buttons, on the current page.
    void ChangeIconClick() override;
    void ExtractIconClick() override;
    void RestoreDefaultClick() override;
    void UndoClick() override;
    // "Animation Speed:" slider of the Desktop Animation page.
    void spSkinSlider1Change();
    // The list of the Default System Icons page: its path label follows the selection.
    void spSkinListBox9ListBoxClick();
    // Any of the eight lists: its banner follows the selection (and on page 8 the path).
    void IconListClick(int page);

private:
    // The catalogue, once the page read ahead is taken (at the first need); null before
    // CreateCatalogue.
    IconCatalogue* Catalogue() const;
    HWND List(int page) const;
    int SelectedRow(int page) const;
    // The current page when it is an icon page with entries, else 0.
    int CurrentIconPage() const;
    DiscoveryOptions Options(bool loadFaster) const;
    void CreateAnimationControls(HWND panel, HFONT font);
    void CreateSystemIconsControls(HWND panel, HFONT font);
    // Fills one of pages 1 to 6 with the icons in force, once.
    void DiscoverFixedPage(int page);
    void ListRows(int page, int count);
    void AddRows(IconPage page, std::vector<FoundIcon>& found);
    void ShowSystemIconsProgress(bool done);
    // The banner of the page shows the selected entry (nothing on a page without entries).
    void ShowSelectedInBanner(int page);
    // What the editing calls after it changed an entry of a page.
    std::function<void(int page)> EntryChanged();

    PageContext& context_;
    // The eight lists' names are drawn in Arial of 14 pixels, not in the window's font.
    UniqueFont rowFont_;
    std::unique_ptr<IconCatalogue> catalogue_;
    // After the catalogue: the thread that reads into it ends before it goes.
    mutable std::unique_ptr<FirstPageReading> firstPage_;
    mutable BannerPictures firstBanner_;
    mutable int firstBannerPage_ = 0;
    std::unique_ptr<DesktopIconSource> desktopIcons_;
    std::unique_ptr<BackgroundDiscovery> discovery_;
    std::array<bool, kLastIconPage + 1> fixedPageRead_{};
    std::array<IconBanner, kLastIconPage + 1> banners_;
    bool walkingSystemIcons_ = false;
    // What the background readers are still to hand over.
    bool desktopItemsPending_ = false;
    bool systemIconsPending_ = false;
    bool takeScheduled_ = false;
    DWORD lastTaken_ = 0; // GetTickCount: the difference of two readings is right across its wrap
};

} // namespace lv
