// The "Interface" page (page 14): desktop icon text colours and wrapping, and the
// miscellaneous options of the shell and of the program.
#pragma once

#include "catalogue/Discovery.h"
#include "editing/PageContext.h"

namespace lv {

class InterfacePage {
public:
    explicit InterfacePage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // The caption the Recycle Bin shows on the desktop, into its field.
    void ShowRecycleBinCaption();
    // "Disable pop up tool tips...": checked when the shell shows none; a value that does
    // not read leaves the box as it is.
    void ShowToolTipsOption();
    // The two picture options as the discovery found them in force (nothing is written).
    void ShowIconPictureOptions(const InterfaceCheckBoxes& found);
    // The chosen caption colours put in force at start, unless the shell reported both of
    // its colours as 0 (shellText, shellBack).
    void PutIconTextColoursInForce(int shellText, int shellBack);
    // The chosen caption colours sent again when the shell no longer shows them.
    void ReapplyIconTextColoursTheShellLost();
    // While "Hide all Desktop Icons" is checked, icons the shell shows again are hidden.
    void KeepDesktopIconsHidden();
    // The commit uses the overlay option as it was loaded.
    void KeepShortcutOverlayForCommit();
    // "Place Lumivista on System Tray at StartUp" checked (its action runs).
    void PlaceOnTray();
    bool PlacedOnTray() const;
    // "Reduce Lumivista capabilities in favor of faster load times".
    bool LoadsFaster() const;
    // "Run Lumivista minimized".
    bool RunsMinimized() const;
    // The page's commit step: the shortcut overlay.
    void CommitPage();

    // The transparent caption background ("FillTrans").
    bool TransparentIconTextBackground() const { return fillTrans_; }
    void SetTransparentIconTextBackground(bool transparent) { fillTrans_ = transparent; }

    void spSkinSpeedButton8Click();
    void spSkinSpeedButton9Click();
    void spSkinCheckRadioBox2Click();
    void CheckBox15Click();
    // The same handler as the Desktop Controls page's cache-size box: marks the current page.
    void ComboBox3Click();
    void CheckBox7Click();
    void CheckBox10Click();
    void CheckBox8Click();
    void CheckBox9Click();
    void CheckBox18Click();
    void CheckBox1Click();
    void Edit4Change();

private:
    // The two swatches.
    int TextColour() const;
    int BackgroundColour() const;
    // Sends the chosen caption colours by the colour rule.
    void SendIconTextColours(bool transparent);

    PageContext& context_;
    bool fillTrans_ = false;
    bool shortcutOverlay_ = true;
    // The picture options are being set to what the discovery found.
    bool showingPictureOptions_ = false;
};

} // namespace lv
