// The commit: every icon page that holds changes is written to its registry homes in page
// order, then the settings pages 12 to 14 through their own steps, and the shell is told
// to reload its icons.
#pragma once

#include "controls/UserInterface.h"
#include "editing/EditingSession.h"
#include "editing/WriteRights.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lv {

inline constexpr wchar_t kWebPageMessage[] =
    L"Lumivista can not save changes while the Windows Desktop is \rbeing displayed as a Web page. Please "
    L"deactivate this feature by right \rclicking the desktop and selecting \"Active Desktop/View as Web "
    L"page\".";

// One settings page's part in the commit. write: the page's own step, which passes over
// the homes that rights says the user may not write. itemsNeedingAdministrator: looks
// only, writing nothing; names the page's current values that the step would change in a
// home shared by the whole machine that the user may not write. Either may be empty.
struct SettingsPageCommit {
    std::function<void(const WriteRights& rights)> write;
    std::function<std::vector<std::wstring>(const WriteRights& rights)> itemsNeedingAdministrator;
};

// The settings pages' own commit steps. Desktop Controls writes only the user's own values,
// so it never needs administrator rights.
struct SettingsCommitHooks {
    SettingsPageCommit desktopControls; // page 12
    SettingsPageCommit startupOptions;  // page 13
    SettingsPageCommit interfacePage;   // page 14
};

struct CommitOutcome {
    // Nothing written, flags kept: the desktop is a Web page, or the user chose not to go
    // on without administrator rights.
    bool blocked = false;
    bool wrote = false;     // a changed entry of an icon page, or page 12 or 14, was committed
    bool refreshed = false; // the shell was told to reload its icons
    // The entries whose values could not be written; their pages stay marked as changed,
    // and the user is told of them all in one message.
    std::vector<std::wstring> failed;
    // The entries (and settings pages' items) not written because their homes need
    // administrator rights (the user was told before the commit); their pages stay marked
    // as changed.
    std::vector<std::wstring> needAdministrator;
};

// What the pass did with one icon page's changed entries.
struct PageCommit {
    bool wrote = false;               // a changed entry was met
    std::vector<std::wstring> failed; // the names of changed entries that could not be written
    // The names of changed entries with a home that needs administrator rights; the homes
    // the user may write are written all the same.
    std::vector<std::wstring> needAdministrator;
    // Cursors: a cursor without a file of its own was written, and the system was asked
    // to reload its cursors from the values.
    bool systemCursorsReloaded = false;
    // The changed entries now in force in every home: they no longer hold a change, and
    // the next commit leaves their values alone.
    std::vector<const IconRec*> written;
};

// The message naming the entries that could not be written.
std::wstring CommitFailureMessage(const std::vector<std::wstring>& failed);
// The question asked before the commit, naming the entries that need administrator rights.
std::wstring AdministratorRightsQuestion(const std::vector<std::wstring>& items);

// How one pass writes: with the rights found, or only finding the entries whose homes need
// administrator rights (then nothing is written).
struct CommitRun {
    const WriteRights& rights;
    bool onlyFindRights = false;
};

// The changed entries of the changed icon pages whose homes need administrator rights.
// (The commit adds the settings pages' items through their hooks.)
std::vector<std::wstring> ItemsNeedingAdministrator(const EditingSession& session);

CommitOutcome CommitChanges(EditingSession& session, UserInterface& ui, bool desktopIsWebPage,
                            bool refreshAfter, const SettingsCommitHooks& hooks = {});

// The pages one by one. A home that is to be written only when it exists and does not is
// passed over; a write that the registry refuses fails the entry, and the next entry is
// still written. A class or file type whose machine key the user may not write goes to the
// user's own classes where the system reads them.
PageCommit CommitDesktopIcons(const IconCatalogue& catalogue, const CommitRun& run);
PageCommit CommitStartBar(const IconCatalogue& catalogue, const CommitRun& run);
PageCommit CommitDrives(const IconCatalogue& catalogue, const CommitRun& run);
PageCommit CommitFolders(const IconCatalogue& catalogue, const CommitRun& run);
PageCommit CommitMiscellaneous(const IconCatalogue& catalogue, const CommitRun& run);
PageCommit CommitCursors(const IconCatalogue& catalogue, const CommitRun& run);
PageCommit CommitSystemIcons(const IconCatalogue& catalogue, const CommitRun& run);

// When the user chose the changed entry of the Miscellaneous page that the commit writes
// as "Shell Icons" value shellIcon (base/ChoiceOrder.h); 0 when no such entry is changed.
std::uint64_t MiscellaneousShellIconChosenAt(const IconCatalogue& catalogue, int shellIcon);

// The text written for an entry: "file,index", or exactly the text it was found with when
// it is back at that location.
std::wstring CommittedLocation(const IconRec& entry, const IconPathContext& paths);

} // namespace lv
