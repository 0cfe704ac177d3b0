#include "catalogue/IconCatalogue.h"

#include "base/RegIniFile.h"
#include "base/PathText.h"
#include "catalogue/Catalogue.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/IconPicture.h"

#include <unordered_set>

namespace lv {

namespace {

const std::vector<std::unique_ptr<IconRec>>& EmptyPage() {
    static const std::vector<std::unique_ptr<IconRec>> empty;
    return empty;
}

// The refined Windows default of items 3, 6, 8 and 10: the "defaulticon" value of the item's
// class key, when that key opens. Nothing when the class is not registered.
bool ReadRefinedDefault(const wchar_t* classKey, std::wstring& result) {
    TRegIniFile reg;
    reg.RootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKey(classKey, false))
        return false;
    result = reg.ReadString(L"defaulticon", L"", L"");
    return true;
}

} // namespace

IconCatalogue::IconCatalogue(IconCatalogueSetup setup)
    : setup_(std::move(setup)), cache_(setup_.pictureCacheSize) {}

IconRec& IconCatalogue::NewIconEntry(IconPage page) {
    auto& list = pages_.at(static_cast<std::size_t>(page - kFirstIconPage));
    list.push_back(std::make_unique<IconRec>());
    return *list.back();
}

IconRec& IconCatalogue::CreateEntry(const std::wstring& location, IconPage page, int fallbackIndex) {
    IconRec& entry = NewIconEntry(page);
    SplitLocation split = SplitIconLocation(location, fallbackIndex);
    entry.UndoLocation.clear();
    entry.IconFile = split.path;
    entry.IconIndex = split.index;
    const SplitLocation alone = SplitIconLocation(location, 0);
    if (alone.path == split.path && alone.index == split.index)
        entry.FoundLocation = location;
    return entry;
}

IconRec& IconCatalogue::AddIconEntry(const std::wstring& location, IconPage page, int fallbackIndex,
                                     int item) {
    IconRec& entry = CreateEntry(location, page, fallbackIndex);
    // Desktop items come from the hand-over file that the next item overwrites: their picture
    // is taken now. Every other picture is loaded when its row is first drawn.
    if (page == DesktopAnimationPage)
        entry.Icon = LoadPictureNow(page, entry);
    try {
        FillFromCatalogue(entry, page, item, location);
    } catch (const RegistryError&) {
        // A class refinement that cannot be read leaves the catalogue's own default.
    }
    return entry;
}

IconRec& IconCatalogue::AddFoundIcon(IconPage page, FoundIcon&& found) {
    IconRec& entry = CreateEntry(found.location, page, 0);
    if (found.name)
        entry.Name = std::move(*found.name);
    entry.DefaultLocation = std::move(found.defaultLocation);
    entry.HomeKey = std::move(found.key);
    entry.Icon = std::move(found.picture);
    return entry;
}

void IconCatalogue::FillFromCatalogue(IconRec& entry, IconPage page, int item, const std::wstring& location) {
    if (item == kHandOverItem) {
        // The Windows default of a desktop item or a registered icon is the location it was
        // found with; set before the name so an unreadable hand-over file still leaves it.
        entry.DefaultLocation = location;
        if (std::optional<std::wstring> name = ReadFirstLine(JoinPath(setup_.homeDir, kHandOverTextFile)))
            entry.Name = *name;
        return;
    }
    const CatalogueItem* row = FindCatalogueItem(item);
    if (!row)
        return;
    entry.Name = row->name;
    entry.DefaultLocation = row->windowsDefault;
    TakePreview(item, page, entry);
    if (const wchar_t* classKey = CatalogueRefinementClass(item)) {
        std::wstring refined;
        if (ReadRefinedDefault(classKey, refined))
            entry.DefaultLocation = refined;
        if (item == 10 && entry.DefaultLocation.empty())
            entry.DefaultLocation = kMyDocumentsFallback;
    }
}

void IconCatalogue::TakePreview(int item, int page, const IconRec& entry) {
    PreviewSlot slot;
    switch (item) {
    case 4:
        slot = MyComputerPreview;
        break;
    case 5:
        slot = NetworkPreview;
        break;
    case 0:
        slot = RecycleBinPreview;
        break;
    case 10:
        slot = MyDocumentsPreview;
        break;
    default:
        return;
    }
    previewSources_[slot] = {true, page, entry.IconFile, entry.IconIndex};
    PreviewPicture(slot).reset();
}

UniqueIcon& IconCatalogue::PreviewPicture(PreviewSlot slot) {
    switch (slot) {
    case MyComputerPreview:
        return previews_.myComputer;
    case NetworkPreview:
        return previews_.networkNeighborhood;
    case RecycleBinPreview:
        return previews_.recycleBin;
    default:
        return previews_.myDocuments;
    }
}

const ThemePreviewPictures& IconCatalogue::Previews() {
    for (int slot = 0; slot < kPreviewSlots; ++slot) {
        PreviewSource& source = previewSources_[static_cast<std::size_t>(slot)];
        if (!source.noted)
            continue;
        PreviewPicture(static_cast<PreviewSlot>(slot)) = LoadIconPicture(
            source.page, ExpandIconPath(source.file, setup_.paths), source.index, setup_.pictures);
        source = {};
    }
    return previews_;
}

UniqueIcon IconCatalogue::LoadPictureNow(int page, const IconRec& entry) const {
    return LoadIconPicture(page, ExpandIconPath(entry.IconFile, setup_.paths), entry.IconIndex,
                           setup_.pictures);
}

IconRec* IconCatalogue::IconEntryAt(int page, int row) {
    return const_cast<IconRec*>(std::as_const(*this).IconEntryAt(page, row));
}

const IconRec* IconCatalogue::IconEntryAt(int page, int row) const {
    if (!IsIconPage(page))
        return nullptr;
    const auto& list = pages_[static_cast<std::size_t>(page - kFirstIconPage)];
    if (list.empty())
        return nullptr;
    if (row < 0)
        row = 0;
    std::size_t at =
        static_cast<std::size_t>(row) < list.size() ? static_cast<std::size_t>(row) : list.size() - 1;
    return list[at].get();
}

int IconCatalogue::Count(int page) const {
    if (!IsIconPage(page))
        return 0;
    return static_cast<int>(pages_[static_cast<std::size_t>(page - kFirstIconPage)].size());
}

const std::vector<std::unique_ptr<IconRec>>& IconCatalogue::Entries(IconPage page) const {
    if (!IsIconPage(page))
        return EmptyPage();
    return pages_[static_cast<std::size_t>(page - kFirstIconPage)];
}

void IconCatalogue::ClearChanges(IconPage page, const std::vector<const IconRec*>& written) {
    if (!IsIconPage(page) || written.empty())
        return;
    const std::unordered_set<const IconRec*> done(written.begin(), written.end());
    for (auto& entry : pages_[static_cast<std::size_t>(page - kFirstIconPage)])
        if (done.count(entry.get()))
            entry->Modified = false;
}

void IconCatalogue::FreeIconEntries() {
    for (auto& list : pages_)
        list.clear();
    cache_.Clear();
}

HICON IconCatalogue::PictureOf(int page, const IconRec& entry) {
    if (entry.Icon)
        return entry.Icon.get();
    std::wstring path = ExpandIconPath(entry.IconFile, setup_.paths);
    // Only an empty path depends on the page (the cursors' built-in pictures).
    std::wstring key = path.empty() ? (page == CursorsPage ? L"*cursor," : L"*main,") : path + L",";
    key += std::to_wstring(entry.IconIndex);
    bool found = false;
    HICON picture = cache_.Find(key, &found);
    if (found)
        return picture;
    return cache_.Store(key, LoadIconPicture(page, path, entry.IconIndex, setup_.pictures));
}

} // namespace lv
