// The "Interface" page (page 14): desktop icon text colours and wrapping, and the
// miscellaneous options of the shell and of the program.
#pragma once

#include "catalogue/Discovery.h"
#include "editing/PageContext.h"
#include "editing/WriteRights.h"

#include <cstdint>
#include <string>
#include <vector>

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
    // The page's commit step: the shortcut overlay, when its box changed since the last
    // commit, unless rights says the user may not write it, or the user chose an arrow for
    // the same value on the Miscellaneous page after it (arrowChosenAt: when, 0 for never;
    // base/ChoiceOrder.h).
    void CommitPage(const WriteRights& rights, std::uint64_t arrowChosenAt);
    // {"Shortcut overlay"} when the commit would change it and the user may not write it;
    // writes nothing.
    std::vector<std::wstring> ItemsNeedingAdministrator(const WriteRights& rights,
                                                        std::uint64_t arrowChosenAt) const;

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
    // What the commit writes as the shortcut overlay: the program's empty icon while the
    // overlay is off, else Windows' own arrow.
    std::wstring ShortcutOverlayLocation() const;
    // The commit writes the overlay (see CommitPage).
    bool OverlayToWrite(std::uint64_t arrowChosenAt) const;

    PageContext& context_;
    // The transparent caption background ("FillTrans").
    bool fillTrans_ = false;
    bool shortcutOverlay_ = true;
    // The overlay as the last commit left it (as loaded before the first), and when the
    // user last changed its box (0: not in this run).
    bool overlayCommitted_ = true;
    std::uint64_t overlayChosenAt_ = 0;
    // The picture options are being set to what the discovery found.
    bool showingPictureOptions_ = false;
};

} // namespace lv
