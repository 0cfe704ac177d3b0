/*
 * Gathers what differs from Windows' and the program's defaults into one look and writes it as an
 * archive. MakeLook takes the items the journal yields, the stored choices and the animations,
 * puts them in page order, and then has LookFiles copy the files their values name and point the
 * values at the copies. That copying comes last because it needs the finished list and its values.
 * SaveLookFile runs MakeLook and LookArchive before it touches the target, and what could not be
 * taken along travels beside the look in notCarried until it is reported.
 */
#include "looks/LookSaving.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/TextFields.h"
#include "base/Utf8.h"
#include "catalogue/IconPage.h"
#include "editing/LocationText.h"
#include "looks/LookChoices.h"
#include "looks/LookPlaces.h"
#include "looks/LookValues.h"
#include "looks/LookVersions.h"

#include <algorithm>
#include <map>
#include <set>

namespace lv {

namespace {

// The journal's files: a value naming one of these names what the program made, which
// another machine does not have even inside its Windows folder ("WALL.BMP").
std::set<std::wstring> FilesTheProgramWrote(const std::vector<JournalEntry>& entries) {
    // Paths are kept in their CaselessKey form, so a lookup has to fold its path the same way, as
    // Carry does.
    std::set<std::wstring> files;
    for (const JournalEntry& entry : entries)
        if (entry.kind == JournalEntryKind::File)
            files.insert(CaselessKey(entry.path));
    return files;
}

// The backslash added to the folder keeps "C:\WindowsOld\a.bmp" from counting as inside
// "C:\Windows". The folder itself is not inside itself, and an empty folder holds nothing.
bool InsideFolder(const std::wstring& path, const std::wstring& folder) {
    const std::wstring base = WithTrailingBackslash(folder);
    return !folder.empty() && path.size() > base.size() &&
           CaselessKey(path.substr(0, base.size())) == CaselessKey(base);
}

// The settings pages' choices the program keeps itself, where they differ from its default.
void AddStoredChoices(const LookMachine& machine, std::vector<LookItem>& items) {
    if (!machine.setting)
        return;
    for (const LookChoiceSpec& spec : LookChoices()) {
        // A choice without a setting can reach the look only as an item of the journal.
        if (!spec.setting)
            continue;
        const std::optional<std::wstring> stored = machine.setting(*spec.setting, 0);
        // The comparison is by text, so a choice the user set back to the default is left out just
        // like one never stored.
        if (!stored || *stored == FixedTextDefault(*spec.setting))
            continue;
        LookItem item;
        item.kind = LookItemKind::Choice;
        item.page = spec.page;
        item.key = spec.name;
        item.value = *stored;
        items.push_back(std::move(item));
    }
}

// The animated desktop icons: the animation table's records, each by the label of the
// desktop item it animates.
void AddAnimations(const LookMachine& machine, std::vector<LookItem>& items,
                   std::vector<std::wstring>& notCarried) {
    if (!machine.setting)
        return;
    // A missing count reads as 0 and a negative one runs no round of the loop; the cap keeps a
    // damaged count from running it for very long.
    const int count = std::min(StoredInt(machine.setting(Setting::NumofAnis, 0).value_or(L"0")), 4096);
    // Records are numbered from 1, but the row each one stores counts desktopItems from 0.
    for (int k = 1; k <= count; ++k) {
        const std::wstring file = machine.setting(Setting::AniIconName, k).value_or(L"");
        const int row = StoredInt(machine.setting(Setting::DesktopIconIndex, k).value_or(L"-1"));
        if (file.empty())
            continue;
        // The sign is tested before the cast, which would turn -1 into a huge index. The message
        // counts from 1, so row 4 is reported as desktop item 5.
        if (row < 0 || static_cast<std::size_t>(row) >= machine.desktopItems.size() ||
            machine.desktopItems[static_cast<std::size_t>(row)].empty()) {
            notCarried.push_back(L"The animation of desktop item " + std::to_wstring(row + 1) +
                                 L": the desktop shows no such item now.");
            continue;
        }
        LookItem item;
        item.kind = LookItemKind::Animation;
        item.page = DesktopAnimationPage;
        item.key = machine.desktopItems[static_cast<std::size_t>(row)];
        item.value = file;
        // The first record for a desktop item wins; a later one for the same item is dropped
        // without a line in notCarried.
        const bool twice =
            std::any_of(items.begin(), items.end(), [&](const LookItem& i) { return i.SameItem(item); });
        if (!twice)
            items.push_back(std::move(item));
    }
}

// The look's copies of the files its values name, each file once under a name of its own.
class LookFiles {
public:
    // Only a reference to machine is kept, so the machine has to outlive this object.
    LookFiles(const LookMachine& machine, std::set<std::wstring> written)
        : machine_(machine), written_(std::move(written)) {}

    // Leaves the item's value alone when it names no file, the file is not there, it is one of
    // Windows' own, or it does not fit. Otherwise the value ends up naming the copy in the look,
    // through kLookFileMacro.
    void Carry(LookItem& item, MadeLook& made) {
        const std::wstring file = FileOfValue(item);
        if (file.empty())
            return;
        const std::wstring path = ResolvedIconPath(file, machine_.paths);
        if (!IsFile(path))
            return;
        // Windows' own files are on every machine: the value names them where they are.
        if (InsideFolder(path, machine_.paths.windowsDir) && !written_.count(CaselessKey(path)))
            return;
        const std::wstring key = CaselessKey(path);
        auto known = names_.find(key);
        // Two items naming one file, even in different case, share a single copy that counts once
        // towards the size; the second goes straight to the rewriting of its value.
        if (known == names_.end()) {
            std::optional<std::string> bytes = ReadWholeFile(path, formats::kMaxLookEntryBytes);
            // The subtraction cannot wrap, because total_ grows only after this test and so stays
            // within the limit. With a limit of 100 and 70 used, a file of 30 bytes still fits and
            // one of 31 does not.
            if (!bytes || bytes->size() > formats::kMaxLookUnpackedBytes - total_) {
                made.notCarried.push_back(L"The file " + path + L" (of " + ItemTitle(item) +
                                          L"): too large for a look; the look names it where it is.");
                return;
            }
            total_ += bytes->size();
            const std::wstring name = UniqueName(FileNameOfPath(path));
            made.files.push_back({ToUtf8(name), std::move(*bytes)});
            known = names_.emplace(key, name).first;
        }
        item.value = ValueWithFile(item, kLookFileMacro + known->second);
    }

private:
    // Files of the same name from different folders must not collide in the look: if
    // LookFileNameFor leaves the names as they are, the first "a.bmp" stays "a.bmp", the next
    // becomes "a (2).bmp" and the third "a (3).bmp".
    std::wstring UniqueName(const std::wstring& original) {
        const std::wstring name = LookFileNameFor(original, L"file");
        const std::size_t dot = name.rfind(L'.');
        // A dot in first place starts no extension, so ".abc" is all stem and the number goes
        // after it.
        const std::wstring stem = dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
        const std::wstring extension = dot == std::wstring::npos || dot == 0 ? L"" : name.substr(dot);
        std::wstring candidate = name;
        // The stem is cut rather than the finished name, so a long name cannot push out the number
        // that makes each round's candidate different.
        for (int n = 2; taken_.count(CaselessKey(candidate)); ++n)
            candidate =
                LookFileNameFor(stem.substr(0, 60) + L" (" + std::to_wstring(n) + L")" + extension, L"file");
        // Names are compared without case, since Windows would take "A.bmp" and "a.bmp" in one
        // folder for the same file.
        taken_.insert(CaselessKey(candidate));
        return candidate;
    }

    const LookMachine& machine_;
    std::set<std::wstring> written_;
    std::map<std::wstring, std::wstring> names_; // by the file's path
    std::set<std::wstring> taken_;
    // Bytes of the files copied so far, each file counted once.
    std::uint64_t total_ = 0;
};

} // namespace

MadeLook MakeLook(const LookSources& sources) {
    MadeLook made;
    JournalItems journal = ItemsOfJournal(sources.entries, sources.machine, sources.iconDir);
    made.notCarried = journal.notCarried;
    made.look.name = LookFileNameFor(sources.name, L"Look");
    made.look.madeOn = WindowsNameOf(sources.machine.version);
    made.look.theme = journal.theme;
    std::vector<LookItem> items;
    for (LookItem& item : journal.items) {
        // The journal tells only which places changed; the value saved is the one in force now,
        // however often it changed in between.
        std::optional<std::wstring> now = ItemInForce(item, sources.machine);
        if (!now) {
            made.notCarried.push_back(ItemTitle(item) + L": not on this machine any more.");
            continue;
        }
        item.value = std::move(*now);
        items.push_back(std::move(item));
    }
    AddStoredChoices(sources.machine, items);
    AddAnimations(sources.machine, items, made.notCarried);
    // The sort is stable, so within a page the journal's items stay ahead of the stored choices,
    // and those ahead of the animations.
    std::stable_sort(items.begin(), items.end(),
                     [](const LookItem& a, const LookItem& b) { return a.page < b.page; });
    // Made after the sort, so of two files with the same name the one whose item comes first keeps
    // the plain name.
    LookFiles files(sources.machine, FilesTheProgramWrote(sources.entries));
    for (LookItem& item : items)
        files.Carry(item, made);
    made.look.items = std::move(items);
    return made;
}

std::string LookArchive(const MadeLook& made) {
    return formats::WriteLookFile(formats::LookManifestText(LinesOfLook(made.look)), made.files);
}

bool SaveLookFile(const std::wstring& path, const LookSources& sources, std::vector<std::wstring>& lines) {
    const MadeLook made = MakeLook(sources);
    const std::string archive = LookArchive(made);
    // Nothing has been written at this point, so a file already at path stays as it was.
    if (archive.empty()) {
        lines.push_back(L"The look could not be made: it would be larger than a look may be.");
        return false;
    }
    // A file being replaced hands its attributes on. For a path that does not exist the call
    // returns INVALID_FILE_ATTRIBUTES, which has every bit set and must not be passed on as
    // attributes.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (!ReplaceWholeFile(path, archive,
                          attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : attributes)) {
        lines.push_back(L"Unable to write to " + path);
        return false;
    }
    // Reported only after the write succeeded, so a failed save adds nothing to lines but its
    // reason.
    for (const LookItem& item : made.look.items)
        lines.push_back(L"Saved: " + ItemTitle(item));
    for (const std::wstring& line : made.notCarried)
        lines.push_back(L"Not in the look: " + line);
    lines.push_back(L"Lumivista saved the look \"" + made.look.name + L"\" (" +
                    std::to_wstring(made.look.items.size()) + L" changes, " +
                    std::to_wstring(made.files.size()) + L" files) to " + path + L".");
    return true;
}

} // namespace lv
