// The eight icon pages' entry lists, the way entries are created, and the pictures the
// lists draw. The main window owns one IconCatalogue for the whole run.
#pragma once

#include "base/Handles.h"
#include "catalogue/FoundIcons.h"
#include "catalogue/IconCache.h"
#include "catalogue/IconLocation.h"
#include "catalogue/IconPage.h"
#include "catalogue/IconRec.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lv {

// The four icon previews of the theme page: the pictures of items 4, 5, 0 and 10 at the
// locations their entries were created with.
struct ThemePreviewPictures {
    UniqueIcon myComputer;          // "My Computer"
    UniqueIcon networkNeighborhood; // "Network Neighborhood"
    UniqueIcon recycleBin;          // "Recycle Bin" (the full bin)
    UniqueIcon myDocuments;         // "My Documents"
};

struct IconCatalogueSetup {
    IconPathContext paths;      // Windows and Program Files directories, NT family
    std::wstring homeDir;       // where "TempIcon.txt" and "TempIcon.ico" are handed over
    HMODULE pictures = nullptr; // module with the built-in pictures; null: the program
    std::size_t pictureCacheSize = IconCache::kDefaultCapacity;
};

class IconCatalogue {
public:
    explicit IconCatalogue(IconCatalogueSetup setup);
    IconCatalogue(const IconCatalogue&) = delete;
    IconCatalogue& operator=(const IconCatalogue&) = delete;

    // A new entry ("Icon", nothing else set) appended at the end of the page's list.
    IconRec& NewIconEntry(IconPage page);
    // Creates the entry of a catalogue item on the page from the location in force: splits
    // the location, fills name and Windows default from the catalogue (with the class
    // refinements of items 3, 6, 8 and 10 and the hand-over name of item 100) and takes the
    // theme previews. Failures after the entry exists leave it with what was set so far.
    IconRec& AddIconEntry(const std::wstring& location, IconPage page, int fallbackIndex, int item);
    // The entry of an item a reader of page 7 or 8 found (FoundIcons.h), with the name,
    // Windows default, registry key and picture it found.
    IconRec& AddFoundIcon(IconPage page, FoundIcon&& found);

    // The entry `row` steps from the first, stopping at the last; null when the page is
    // empty (or not an icon page).
    IconRec* IconEntryAt(int page, int row);
    const IconRec* IconEntryAt(int page, int row) const;
    // Number of entries of the page (0 for a page with none or not an icon page).
    int Count(int page) const;
    // The page's entries in list order.
    const std::vector<std::unique_ptr<IconRec>>& Entries(IconPage page) const;
    // The entries of the page given no longer hold a change (the commit wrote them).
    void ClearChanges(IconPage page, const std::vector<const IconRec*>& written);
    // Frees every entry of pages 1 to 8 and every cached picture.
    void FreeIconEntries();

    // The picture to draw for an entry of the page: the entry's own Icon when it holds one,
    // else the picture of its IconFile and IconIndex from the bounded cache (loaded on first
    // use). Owned by the catalogue; use it at once, before the next call may evict it.
    HICON PictureOf(int page, const IconRec& entry);

    // Loaded when first asked for (the theme page's preview is made long after the entries),
    // from the locations the entries were created with.
    const ThemePreviewPictures& Previews();
    const IconPathContext& Paths() const { return setup_.paths; }
    const std::wstring& HomeDir() const { return setup_.homeDir; }
    HMODULE PictureModule() const { return setup_.pictures; }
    const IconCache& PictureCache() const { return cache_; }

private:
    IconRec& CreateEntry(const std::wstring& location, IconPage page, int fallbackIndex);
    UniqueIcon LoadPictureNow(int page, const IconRec& entry) const;
    void FillFromCatalogue(IconRec& entry, IconPage page, int item, const std::wstring& location);
    void TakePreview(int item, int page, const IconRec& entry);

    // Where a preview is taken from, noted when its entry is created.
    struct PreviewSource {
        bool noted = false;
        int page = 0;
        std::wstring file;
        int index = 0;
    };
    enum PreviewSlot {
        MyComputerPreview,
        NetworkPreview,
        RecycleBinPreview,
        MyDocumentsPreview,
        kPreviewSlots
    };
    UniqueIcon& PreviewPicture(PreviewSlot slot);

    IconCatalogueSetup setup_;
    std::array<std::vector<std::unique_ptr<IconRec>>, kIconPageCount> pages_;
    IconCache cache_;
    ThemePreviewPictures previews_;
    std::array<PreviewSource, kPreviewSlots> previewSources_;
};

} // namespace lv
