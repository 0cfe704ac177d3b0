// The eight icon pages (1 to 8) on top of the catalogue and the editing: an owner-drawn
// list of items, a banner and the four shared buttons on each; the animation speed slider
// of the Desktop Animation page and the icon path of the Default System Icons page, both
// with the notice shown when they are skipped for a faster start. The pages' entries come
// from the discovery at creation; the commit writes them at closing.
#pragma once

#include "catalogue/Discovery.h"
#include "catalogue/IconCatalogue.h"
#include "editing/CommitChanges.h"
#include "editing/IconPageFrame.h"
#include "editing/PageContext.h"

#include <memory>

namespace lv {

class IconPages : public IconButtonsPage {
public:
    explicit IconPages(PageContext& context);
    IconPages(const IconPages&) = delete;
    IconPages& operator=(const IconPages&) = delete;
    ~IconPages() override;

    void Create(const PagePanels& panels, HFONT font);

    // Fills the eight pages with the icons in force: one row per entry in each page's
    // list, honouring the "/a" and "/r" switches and the faster start. Returns what was
    // found for the Interface page's two picture boxes.
    InterfaceCheckBoxes DiscoverCurrentIcons(bool loadFaster);
    void SelectFirstRows();
    // Writes every page that holds changes (hooks: the settings pages' own steps).
    void CommitChanges(bool refreshAfter, const SettingsCommitHooks& hooks);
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

    // The entries of the eight pages; null before the discovery.
    IconCatalogue* Catalogue() { return catalogue_.get(); }

private:
    HWND List(int page) const;
    int SelectedRow(int page) const;
    // The current page when it is an icon page with entries, else 0.
    int CurrentIconPage() const;

    PageContext& context_;
    std::unique_ptr<IconCatalogue> catalogue_;
};

} // namespace lv
