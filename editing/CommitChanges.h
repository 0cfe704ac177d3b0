// The commit: every icon page that holds changes is written to its registry homes in page
// order, then the settings pages 12 to 14 through their own steps, and the shell is told
// to reload its icons.
#pragma once

#include "controls/UserInterface.h"
#include "editing/EditingSession.h"

#include <functional>

namespace lv {

inline constexpr wchar_t kWebPageMessage[] =
    L"Lumivista can not save changes while the Windows Desktop is \rbeing displayed as a Web page. Please "
    L"deactivate this feature by right \rclicking the desktop and selecting \"Active Desktop/View as Web "
    L"page\".";

// The settings pages' own commit steps (Desktop Controls, Start-Up Options, Interface);
// empty ones do nothing.
struct SettingsCommitHooks {
    std::function<void()> desktopControls; // page 12
    std::function<void()> startupOptions;  // page 13
    std::function<void()> interfacePage;   // page 14
};

struct CommitOutcome {
    bool blocked = false;   // the desktop is a Web page: nothing written, flags kept
    bool wrote = false;     // a changed entry of pages 1 to 5, or page 12 or 14, was committed
    bool refreshed = false; // the shell was told to reload its icons
};

CommitOutcome CommitChanges(EditingSession& session, UserInterface& ui, bool desktopIsWebPage,
                            bool refreshAfter, const SettingsCommitHooks& hooks = {});

// The pages one by one; true when a changed entry was written (or met, where the page's
// rule counts that).
bool CommitDesktopIcons(const IconCatalogue& catalogue);
bool CommitStartBar(const IconCatalogue& catalogue);
bool CommitDrives(const IconCatalogue& catalogue);
bool CommitFolders(const IconCatalogue& catalogue);
bool CommitMiscellaneous(const IconCatalogue& catalogue);
// True when a cursor without a file of its own was written and the system was asked to
// reload its cursors from the values.
bool CommitCursors(const IconCatalogue& catalogue);
void CommitSystemIcons(const IconCatalogue& catalogue);

// The text written for an entry: "file,index", or exactly the text it was found with when
// it is back at that location.
std::wstring CommittedLocation(const IconRec& entry, const IconPathContext& paths);

} // namespace lv
