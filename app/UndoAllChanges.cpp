/*
 * Puts back everything the journal of changes holds, or writes the recorded originals out as a
 * registry file. UndoAllChanges takes the entries, groups them for the question, has
 * PutEverythingBack do the work, refreshes the shell by what came back and then calls
 * CloseEntriesAlreadyAsTheyWere. RunUndoAllCommand turns its result and the lines it fills into
 * printed text, a closing message and an exit code. Entries that could not be put back stay in the
 * journal, and the command reads them from there for its message.
 */
#include "app/UndoAllChanges.h"

#include "base/ConsoleOutput.h"
#include "base/FileSystem.h"
#include "base/TextFields.h"
#include "controls/UserInterface.h"
#include "editing/EditingCompanion.h"
#include "editing/ShellRefresh.h"
#include "themes/ThemeParts.h"

#include <shlobj.h>

#include <algorithm>

namespace lv {

namespace {

constexpr wchar_t kNothingToPutBack[] = L"Lumivista has changed nothing that it could put back.";
constexpr wchar_t kEverythingBack[] = L"Lumivista has put everything back as it was.";
// A long list stops here; the rest is counted.
constexpr std::size_t kMostGroupsListed = 25;

// A prefix test on caseless text, so subkeys match too: an entry under Control
// Panel\Desktop\WindowMetrics counts as one under Control Panel\Desktop.
bool UnderKey(const JournalEntry& entry, HKEY root, std::wstring_view key) {
    const std::wstring wanted = CaselessKey(key);
    const std::wstring own = CaselessKey(entry.key);
    return entry.root == root && own.compare(0, wanted.size(), wanted) == 0;
}

bool AnyUnderKey(const std::vector<JournalEntry>& entries, HKEY root, std::wstring_view key) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const JournalEntry& e) { return UnderKey(e, root, key); });
}

// The shell shows again what is in force: its icons (through the toggle of the icon size),
// the cursors, the colours and the wallpaper the values name, and every file put back.
void RefreshShell(const CompanionLibrary& companion, const std::vector<JournalEntry>& putBack) {
    // The icons are refreshed whatever was put back; the cursors, colours and wallpaper below only
    // when an entry under their key came back.
    LibraryEditingCompanion editing(companion);
    RefreshShellIcons(editing);
    if (AnyUnderKey(putBack, HKEY_CURRENT_USER, L"Control Panel\\Cursors"))
        SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, SPIF_SENDCHANGE);
    if (AnyUnderKey(putBack, HKEY_CURRENT_USER, L"Control Panel\\Colors")) {
        TColors colours;
        colours.ReadCurrent();
        colours.Apply();
    }
    // Any value under this key leads here, not just the wallpaper's own. Setting the same picture
    // again stores nothing, since SPIF_UPDATEINIFILE is not passed.
    if (AnyUnderKey(putBack, HKEY_CURRENT_USER, L"Control Panel\\Desktop")) {
        TDesktop desktop;
        desktop.ReadCurrent();
        // The session's wallpaper only: the values are already back.
        SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(desktop.Wallpaper.c_str()),
                              SPIF_SENDCHANGE);
    }
    // Files are announced one by one, also when only their attributes came back. SHCNF_FLUSHNOWAIT
    // starts the delivery without waiting until the shell has handled it.
    for (const JournalEntry& entry : putBack)
        if (entry.kind == JournalEntryKind::File || entry.kind == JournalEntryKind::Attributes)
            SHChangeNotify(SHCNE_UPDATEITEM, SHCNF_PATHW | SHCNF_FLUSHNOWAIT, entry.path.c_str(), nullptr);
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

// What is still in the journal after a put-back: what could not be put back.
std::vector<JournalEntry> PutBackFailures(ChangeJournal& journal) {
    return journal.Entries();
}

} // namespace

std::wstring UndoAllQuestion(const std::vector<ChangeGroupSummary>& groups, bool inProgram) {
    std::wstring text = L"Lumivista will put back these changes as they were before it first changed them:\r";
    // With 27 groups, 25 are named and the line after them reads "and 2 more"; with exactly 25
    // that line is left out.
    for (std::size_t i = 0; i < groups.size() && i < kMostGroupsListed; ++i)
        text += L"\r" + groups[i].group;
    if (groups.size() > kMostGroupsListed)
        text += L"\rand " + std::to_wstring(groups.size() - kMostGroupsListed) + L" more";
    text += L"\r\r";
    if (inProgram)
        text += L"Changes not saved yet are discarded, and Lumivista closes afterwards. ";
    text +=
        L"What Lumivista keeps in force itself (hidden desktop icons and their text colours, small icons, "
        L"single click, the Start button) stays as its pages say.\r\rPut everything back?";
    return text;
}

std::wstring UndoAllFailureMessage(const std::vector<JournalEntry>& failed) {
    std::wstring text = L"Lumivista could not put these back:\r";
    // The same limit as in the question, but it counts places here, so one group can fill several
    // lines.
    for (std::size_t i = 0; i < failed.size() && i < kMostGroupsListed; ++i)
        text += L"\r" + DescribePlace(failed[i]);
    if (failed.size() > kMostGroupsListed)
        text += L"\rand " + std::to_wstring(failed.size() - kMostGroupsListed) + L" more";
    return text + L"\r\rLumivista keeps them in its record, to be put back later.";
}

UndoAllResult UndoAllChanges(ChangeJournal& journal, UserInterface& ui, const CompanionLibrary& companion,
                             bool ask, bool inProgram, std::vector<std::wstring>& lines) {
    // A copy taken before anything changes: the test for an empty journal and the groups in the
    // question both rest on it, while the put-back works on the journal itself.
    const std::vector<JournalEntry> entries = journal.Entries();
    if (entries.empty()) {
        lines.push_back(kNothingToPutBack);
        return UndoAllResult::NothingToPutBack;
    }
    const std::vector<ChangeGroupSummary> groups = SummarizeGroups(entries);
    // With ask false the question is not even built. A refusal returns before anything has been
    // put back.
    if (ask && !AskYesNo(ui, L"Undo All Changes", UndoAllQuestion(groups, inProgram))) {
        lines.push_back(L"Nothing was put back.");
        return UndoAllResult::Declined;
    }
    const PutBackOutcome outcome = PutEverythingBack(journal);
    // This has to follow the put-back: the shell is told to show what the values now say, and the
    // list of restored entries decides which parts are told.
    RefreshShell(companion, outcome.putBack);
    // The refresh's own toggle of the icon size leaves the size as it found it.
    CloseEntriesAlreadyAsTheyWere(journal);
    // Successes are summed up by group, failures named place by place, so the count printed at the
    // end matches the failure lines.
    for (const ChangeGroupSummary& group : SummarizeGroups(outcome.putBack))
        lines.push_back(L"Put back: " + group.group);
    for (const JournalEntry& entry : outcome.failed)
        lines.push_back(L"Could not put back: " + DescribePlace(entry));
    if (outcome.failed.empty()) {
        lines.push_back(kEverythingBack);
        return UndoAllResult::PutBack;
    }
    lines.push_back(std::to_wstring(outcome.failed.size()) + L" changes could not be put back.");
    return UndoAllResult::SomeNotPutBack;
}

bool ExportOriginalSettings(ChangeJournal& journal, UserInterface& ui, HWND owner,
                            const std::wstring& folder) {
    const std::vector<JournalEntry> entries = journal.Entries();
    if (entries.empty()) {
        ui.ShowAlert(L"", kNothingToPutBack);
        return false;
    }
    OpenFileRequest request;
    request.title = L"Export Original Settings";
    request.filter = L"Registry files (*.reg)|*.reg|All files (*.*)|*.*";
    request.initialDir = folder;
    // The field goes into the dialog as the suggested name and is read afterwards as the chosen
    // path.
    request.fileName = L"Original settings.reg";
    request.forSaving = true;
    request.defaultExtension = L"reg";
    if (!ui.ChooseOpenFile(owner, request))
        return false;
    // An existing file's attributes are handed on to its replacement. For a new file the call
    // gives INVALID_FILE_ATTRIBUTES, which has all bits set and must not be passed on as a set of
    // attributes.
    const DWORD attributes = GetFileAttributesW(request.fileName.c_str());
    const bool written =
        ReplaceWholeFile(request.fileName, OriginalsAsRegistryFile(entries, journal.OriginalsFolder()),
                         attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : attributes);
    if (!written)
        ui.ShowAlert(L"", L"Unable to write to " + request.fileName);
    return written;
}

int RunUndoAllCommand(ChangeJournal& journal, UserInterface& ui, const CompanionLibrary& companion,
                      bool silent) {
    std::vector<std::wstring> lines;
    // inProgram is false, so the question leaves out the sentence on unsaved changes and closing.
    // Each path through UndoAllChanges adds at least one line, which lines.back() below relies on.
    const UndoAllResult result = UndoAllChanges(journal, ui, companion, !silent, false, lines);
    for (const std::wstring& line : lines)
        PrintLine(line);
    // Started without a console, the one who answered the question sees the outcome too.
    if (!silent && result != UndoAllResult::Declined)
        ui.ShowAlert(L"Undo All Changes", result == UndoAllResult::SomeNotPutBack
                                              ? UndoAllFailureMessage(PutBackFailures(journal))
                                              : lines.back());
    // An empty journal counts as success, so running the command again after a full put-back still
    // gives 0.
    switch (result) {
    case UndoAllResult::NothingToPutBack:
    case UndoAllResult::PutBack:
        return 0;
    case UndoAllResult::Declined:
        return 1;
    case UndoAllResult::SomeNotPutBack:
        break;
    }
    return 2;
}

} // namespace lv
