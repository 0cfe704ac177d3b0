// The values of one desktop theme, part by part, and the names each value goes by in the
// registry and in theme files. Plain data and tables, no window code: the theme-file
// reader, the tests and the fuzzer use it as it is; the parts that read and write the
// system (ThemeParts.h) derive from these structures.
#pragma once

#include "catalogue/ShellClassIds.h"

#include <array>
#include <string>

namespace lv {

// Stored as 0, 1, 2.
enum class TWallpaperStyle { wlpsCenter = 0, wlpsTile = 1, wlpsStretch = 2 };

// Fourteen cursor files (".cur" or ".ani").
struct CursorFields {
    std::wstring Arrow, Help, AppStarting, Wait, NWPen, No, SizeNS, SizeWE, CrossHair, IBeam, SizeNWSE,
        SizeNESW, SizeAll, UpArrow;
};

// Twenty-five colours, each "red green blue" in decimal.
struct ColorFields {
    std::wstring ActiveTitle, Background, Hilight, HilightText, TitleText, Window, WindowText, Scrollbar,
        InactiveTitle, Menu, WindowFrame, MenuText, ActiveBorder, InactiveBorder, AppWorkspace, ButtonFace,
        ButtonShadow, GrayText, ButtonText, InactiveTitleText, ButtonHilight, ButtonDkShadow, ButtonLight,
        InfoText, InfoWindow;
};

// Icon locations ("file,index") of My Computer, Network Neighborhood and the Recycle Bin.
struct IconFields {
    std::wstring MyComputer, NetHood, Recycle, RecycleFull, RecycleEmpty;
};

// Twenty wave files, one per sound event.
struct SoundFields {
    std::wstring Default, AppGPFault, Maximize, MenuCommand, MenuPopup, Minimize, Open, Close, RestoreDown,
        RestoreUp, RingIn, Ringout, SystemAsterisk, SystemDefault, SystemExclamation, SystemExit, SystemHand,
        SystemQuestion, SystemStart, EmptyRecycleBin;
};

struct DesktopFields {
    std::wstring Wallpaper;
    std::wstring Pattern; // "(None)" for no pattern
    TWallpaperStyle WallpaperStyle = TWallpaperStyle::wlpsCenter;
};

struct ScreenSaverFields {
    std::wstring ScreenSaver;
};

// The bytes of the ANSI ICONMETRICS (76) and NONCLIENTMETRICS (340) structures, each byte
// in decimal, separated by spaces.
struct MetricsFields {
    std::wstring IconMetrics, NonClientMetrics;
};

inline constexpr std::size_t kIconMetricsSize = 76;
inline constexpr std::size_t kNonClientMetricsSize = 340;

// One part's values, each field with the name it has in the registry and the theme file.
template <typename Fields> struct NamedField {
    const wchar_t* name;
    std::wstring Fields::*field;
};

// Field order. "CrossHair" is stored as "Crosshair".
inline const std::array<NamedField<CursorFields>, 14> kCursorNames = {{
    {L"Arrow", &CursorFields::Arrow},
    {L"Help", &CursorFields::Help},
    {L"AppStarting", &CursorFields::AppStarting},
    {L"Wait", &CursorFields::Wait},
    {L"NWPen", &CursorFields::NWPen},
    {L"No", &CursorFields::No},
    {L"SizeNS", &CursorFields::SizeNS},
    {L"SizeWE", &CursorFields::SizeWE},
    {L"Crosshair", &CursorFields::CrossHair},
    {L"IBeam", &CursorFields::IBeam},
    {L"SizeNWSE", &CursorFields::SizeNWSE},
    {L"SizeNESW", &CursorFields::SizeNESW},
    {L"SizeAll", &CursorFields::SizeAll},
    {L"UpArrow", &CursorFields::UpArrow},
}};

// The order in which the system cursors are replaced, with their identifiers (OCR_*).
// NWPen has no system cursor: it is only written to the registry.
struct SystemCursor {
    std::wstring CursorFields::*field;
    unsigned id;
};
inline const std::array<SystemCursor, 13> kSystemCursors = {{
    {&CursorFields::Arrow, 32512},
    {&CursorFields::IBeam, 32513},
    {&CursorFields::Wait, 32514},
    {&CursorFields::CrossHair, 32515},
    {&CursorFields::UpArrow, 32516},
    {&CursorFields::Help, 32651},
    {&CursorFields::SizeNWSE, 32642},
    {&CursorFields::SizeNESW, 32643},
    {&CursorFields::SizeWE, 32644},
    {&CursorFields::SizeNS, 32645},
    {&CursorFields::SizeAll, 32646},
    {&CursorFields::No, 32648},
    {&CursorFields::AppStarting, 32650},
}};

// Field order, with the system colour element (COLOR_*) each is applied to.
struct NamedColor {
    const wchar_t* name;
    std::wstring ColorFields::*field;
    int element;
};
inline const std::array<NamedColor, 25> kColorNames = {{
    {L"ActiveTitle", &ColorFields::ActiveTitle, 2},
    {L"Background", &ColorFields::Background, 1},
    {L"Hilight", &ColorFields::Hilight, 13},
    {L"HilightText", &ColorFields::HilightText, 14},
    {L"TitleText", &ColorFields::TitleText, 9},
    {L"Window", &ColorFields::Window, 5},
    {L"WindowText", &ColorFields::WindowText, 8},
    {L"Scrollbar", &ColorFields::Scrollbar, 0},
    {L"InactiveTitle", &ColorFields::InactiveTitle, 3},
    {L"Menu", &ColorFields::Menu, 4},
    {L"WindowFrame", &ColorFields::WindowFrame, 6},
    {L"MenuText", &ColorFields::MenuText, 7},
    {L"ActiveBorder", &ColorFields::ActiveBorder, 10},
    {L"InactiveBorder", &ColorFields::InactiveBorder, 11},
    {L"AppWorkspace", &ColorFields::AppWorkspace, 12},
    {L"ButtonFace", &ColorFields::ButtonFace, 15},
    {L"ButtonShadow", &ColorFields::ButtonShadow, 16},
    {L"GrayText", &ColorFields::GrayText, 17},
    {L"ButtonText", &ColorFields::ButtonText, 18},
    {L"InactiveTitleText", &ColorFields::InactiveTitleText, 19},
    {L"ButtonHilight", &ColorFields::ButtonHilight, 20},
    {L"ButtonDkShadow", &ColorFields::ButtonDkShadow, 21},
    {L"ButtonLight", &ColorFields::ButtonLight, 22},
    {L"InfoText", &ColorFields::InfoText, 23},
    {L"InfoWindow", &ColorFields::InfoWindow, 24},
}};

// Class identifiers of the three desktop items whose icons a theme carries.
inline constexpr wchar_t kMyComputerClass[] = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
inline constexpr wchar_t kNetHoodClass[] = L"{208D2C60-3AEA-1069-A2D7-08002B30309D}";

// Field order. Every event belongs to the application ".Default" except EmptyRecycleBin,
// which belongs to "Explorer".
struct SoundEvent {
    const wchar_t* application;
    const wchar_t* event;
    std::wstring SoundFields::*field;
};
inline const std::array<SoundEvent, 20> kSoundEvents = {{
    {L".Default", L".Default", &SoundFields::Default},
    {L".Default", L"AppGPFault", &SoundFields::AppGPFault},
    {L".Default", L"Maximize", &SoundFields::Maximize},
    {L".Default", L"MenuCommand", &SoundFields::MenuCommand},
    {L".Default", L"MenuPopup", &SoundFields::MenuPopup},
    {L".Default", L"Minimize", &SoundFields::Minimize},
    {L".Default", L"Open", &SoundFields::Open},
    {L".Default", L"Close", &SoundFields::Close},
    {L".Default", L"RestoreDown", &SoundFields::RestoreDown},
    {L".Default", L"RestoreUp", &SoundFields::RestoreUp},
    {L".Default", L"RingIn", &SoundFields::RingIn},
    {L".Default", L"Ringout", &SoundFields::Ringout},
    {L".Default", L"SystemAsterisk", &SoundFields::SystemAsterisk},
    {L".Default", L"SystemDefault", &SoundFields::SystemDefault},
    {L".Default", L"SystemExclamation", &SoundFields::SystemExclamation},
    {L".Default", L"SystemExit", &SoundFields::SystemExit},
    {L".Default", L"SystemHand", &SoundFields::SystemHand},
    {L".Default", L"SystemQuestion", &SoundFields::SystemQuestion},
    {L".Default", L"SystemStart", &SoundFields::SystemStart},
    {L"Explorer", L"EmptyRecycleBin", &SoundFields::EmptyRecycleBin},
}};

// "AppEvents\Schemes\Apps\<application>\<event>\.Current": the event's key in the registry
// and its section in a theme file.
std::wstring SoundEventKey(const SoundEvent& event);

// Where the parts live in the registry (below HKEY_CURRENT_USER) and in theme files.
inline constexpr wchar_t kCursorsKey[] = L"Control Panel\\Cursors";
inline constexpr wchar_t kColorsKey[] = L"Control Panel\\Colors";
inline constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
inline constexpr wchar_t kUserClassesKey[] = L"Software\\Classes\\CLSID\\";
inline constexpr wchar_t kExplorerClassesKey[] =
    L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
inline constexpr wchar_t kNoPattern[] = L"(None)";

// Every value of a theme.
struct ThemeFields {
    CursorFields cursors;
    ColorFields colors;
    IconFields icons;
    SoundFields sounds;
    DesktopFields desktop;
    ScreenSaverFields screenSaver;
    MetricsFields metrics;
};

} // namespace lv
