// Identifiers of the main window's controls, named as the main window's layout names them.
#pragma once

namespace lv::ctl {

enum : int {
    // Left panel.
    spSkinListBox1 = 1001, // the page list
    RepairIconCacheButton,
    RebuildIconCacheButton,
    spSkinMemo1, // hidden; its colour is borrowed at first show
    // Right panel.
    spSkinNotebook1,

    // Desktop Animation and Default System Icons pages.
    spSkinSlider1 = 1101,
    AnimationSpeedLabel,
    AnimationNotice,
    SystemIconsNotice,
    SystemIconPathLabel,
    SystemIconsProgress, // the progress line of the background walk

    // Directories and Internet Favorites pages.
    spSkinStdLabel5 = 1201,
    spSkinStdLabel6,
    spSkinStdLabel7,
    spSkinStdLabel8,

    // Desktop Themes page.
    Image5 = 1301,
    Image6,
    Image7,
    Image8,
    Image9,
    Image6Caption,
    Image7Caption,
    Image8Caption,
    Image9Caption,
    InactiveWindowSample,
    ActiveWindowSample,
    ActiveWindowText,
    MessageBoxSample,
    MessageBoxText,
    MessageBoxButton,
    WallpaperLabel,
    Edit1,
    TempDirBrowse,
    ComboBox1,
    ComboBox5,
    spSkinButton31,

    // Desktop Controls page.
    ResolutionGroup = 1401,
    AttributesGroup,
    ArrangementGroup,
    IconCacheSizeLabel,
    ComboBox3,
    CheckBox16,
    CheckBox17,
    CheckBox14,
    CheckBox13,
    MethodLabel,
    ComboBox6,
    CheckBox4,
    ArrangementPositionLabel,
    spSkinSlider2,
    Label11,
    BitBtn1,
    BitBtn2,
    ClearButton,
    CheckBox20, // "Keep a layout for each display set-up and put it back when the set-up changes"
    CheckBox21, // "Lock the desktop layout"

    // Start-Up Options page.
    StartupScreensGroup = 1501,
    ExcludesXpLabel,
    StartUpLabel,
    Edit8,
    spSkinSpeedButton1,
    ShutDownLabel,
    Edit9,
    spSkinSpeedButton2,
    SafeLabel,
    Edit11,
    spSkinSpeedButton3,
    CheckBox6,
    ExplorerLogosGroup,
    InternetExplorerLogoLabel,
    Edit5,
    spSkinSpeedButton4,
    OutlookExpressLogoLabel,
    Edit6,
    spSkinSpeedButton5,
    CheckBox5,

    // Interface page.
    IconTextGroup = 1601,
    TextColourLabel,
    FillPanel,
    spSkinSpeedButton8,
    BackgroundColourLabel,
    CAShape6,
    spSkinSpeedButton9,
    spSkinCheckRadioBox2,
    ShadowNoteLabel,
    CheckBox15,
    MiscellaneousGroup,
    CheckBox19,
    CheckBox7,
    CheckBox10,
    CheckBox8,
    CheckBox9,
    CheckBox18,
    CheckBox2,
    CheckBox1,
    RecycleBinLabel,
    Edit4,
    RebootNoteLabel,

    // Start Button page.
    StartButtonGroup = 1701,
    CheckBox11,
    CheckBox12,
    StartTextLabel,
    Edit2,
    FontLabel,
    FontStylePanel,
    spSkinSpeedButton6,
    FontColourLabel,
    CAShape3,
    SpeedButton40,
    ButtonColourLabel,
    Patterns,
    spSkinSpeedButton7,
    spSkinCheckRadioBox1,
    StartImageLabel,
    Edit3,
    spSkinSpeedButton10,
    CheckBox3,
    spSkinButton30,
    TrayNoteLabel,
    XpNoteLabel,
};

// The controls every icon page (1 to 10) has: list, banner and the four buttons. Buttons of
// one kind share one handler that works on the current page.
enum class IconPageRole : int { List, Banner, Change, Extract, Restore, Undo };
constexpr int IconPageControl(int page, IconPageRole role) {
    return 3000 + page * 10 + static_cast<int>(role);
}
constexpr int RoleOfIconPageControl(int id) {
    return (id - 3000) % 10;
}
constexpr bool IsIconPageControl(int id) {
    return id >= 3010 && id < 3110;
}
// The lists by their own names: pages 1 to 8 list icon items, 9 and 10 browse folders.
constexpr int IconListOfPage(int page) {
    return IconPageControl(page, IconPageRole::List);
}
inline constexpr int spSkinListBox2 = IconListOfPage(1);
inline constexpr int spSkinListBox9 = IconListOfPage(8);
inline constexpr int tspskintreefilelist1 = IconListOfPage(9);
inline constexpr int tspskintreefilelist2 = IconListOfPage(10);

// Menu commands.
enum : int {
    cmdLoadSkin = 100,
    cmdRestoreDefaultSkin,
    cmdExit,
    cmdRunSilent,
    cmdRunThenExit,
    cmdRepairIconCache,
    cmdRebuildIconCache,
    cmdHelpTopics,
    cmdVisitWebSite,
    cmdAbout,
    cmdUndoAllChanges,
    cmdExportOriginalSettings,
    cmdSaveLook,
    cmdOpenLook,
    // Tray menu: one entry per page, carrying its page number.
    cmdTrayPageFirst = 200, // + page number 1 to 15
    cmdTrayAnimation = 220,
    cmdTrayRestore,
    cmdTrayExit,
    cmdTrayUndoAllChanges,
};

} // namespace lv::ctl
