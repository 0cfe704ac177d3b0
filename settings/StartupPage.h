// The "Start-Up Options" page (page 13): start-up and shut-down screens and the browser
// logos. Nothing is written when a field changes; the commit applies them.
#pragma once

#include "editing/PageContext.h"

namespace lv {

class StartupPage {
public:
    explicit StartupPage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // The start-up screen in force. The NT family has only the start-up screen: the other
    // two fields are disabled and the restore box hidden.
    void ShowStartupScreens();
    // The logos of the browser and of the mail program in force.
    void ShowBrowserLogos();
    // The page's commit step (screens and logos); failures are skipped silently.
    void CommitPage();

    void StartupFieldChange();
    void spSkinSpeedButton1Click();
    void spSkinSpeedButton2Click();
    void spSkinSpeedButton3Click();
    void spSkinSpeedButton4Click();
    void spSkinSpeedButton5Click();

private:
    // The picture dialog for one field; the file chosen goes into the field.
    void BrowseInto(int field);

    PageContext& context_;
};

} // namespace lv
