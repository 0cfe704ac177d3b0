// The "Start-Up Options" page (page 13): start-up and shut-down screens and the browser
// logos. Nothing is written when a field changes; the commit applies them.
#pragma once

#include "editing/PageContext.h"
#include "editing/WriteRights.h"
#include "settings/StartupScreens.h"

#include <string>
#include <vector>

namespace lv {

class StartupPage {
public:
    // What the page says on the systems after XP, in place of "(excludes XP systems)" and
    // of the logos' heading.
    static constexpr const wchar_t* kLogonBackgroundNote =
        L"Windows 7: \"Start up:\" is the logon background (JPEG, up to 256 KB)";
    static constexpr const wchar_t* kScreensForOlderSystems =
        L"These screens are for Windows 95 to XP; this Windows has none of them";
    static constexpr const wchar_t* kLogosForOlderSystems = L"Explorer Logos (Windows 95 to XP only) ";

    explicit StartupPage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // The start-up screen in force. The NT family has only the start-up screen: the other
    // two fields are disabled and the restore box hidden. After XP the page offers only what
    // the version reads: Windows 7's logon background; no screen at all and no logos on the
    // others.
    void ShowStartupScreens();
    // The logos of the browser and of the mail program in force, from the browser's key of
    // this version.
    void ShowBrowserLogos();
    // The page's commit step (screens and logos); what rights says the user may not write
    // is passed over, failures are skipped silently.
    void CommitPage(const WriteRights& rights);
    // The fields the commit would change in keys the user may not write; writes nothing.
    std::vector<std::wstring> ItemsNeedingAdministrator(const WriteRights& rights) const;

    void StartupFieldChange();
    void spSkinSpeedButton1Click();
    void spSkinSpeedButton2Click();
    void spSkinSpeedButton3Click();
    void spSkinSpeedButton4Click();
    void spSkinSpeedButton5Click();

private:
    static bool RunsUnderWow64();
    ScreenSystem System() const;
    // What the fields and boxes hold now.
    StartupScreenChoice Choice() const;
    // The screens in force into the fields (the NT family's fields set up first).
    void ShowScreensInForce();
    // The picture dialog for one field; the file chosen goes into the field.
    void BrowseInto(int field);

    PageContext& context_;
    // The fields as read at load (or as the last commit wrote them).
    StartupScreenChoice read_;
};

} // namespace lv
