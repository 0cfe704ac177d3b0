// The settings pages' choices a look carries, each by the name its page gives it. Some are
// values of Windows (the page writes them at once or at the commit), the others the
// program's own stored choices that the companion library or the program keeps in force
// (the Start button, small icons, hidden icons). Pure data.
#pragma once

#include "base/SettingsTable.h"

#include <optional>
#include <span>
#include <string_view>

namespace lv {

enum class LookChoiceId {
    // Desktop Controls (12).
    AllColours,
    LargeIcons,
    IconCacheSize,
    SmallIcons,
    SingleClick,
    // Start-Up Options (13).
    StartUpScreen,
    ShutDownScreen,
    SafeScreen,
    ExplorerLogo,
    MailLogo,
    // Interface (14).
    ShortcutOverlay,
    IconPictures,
    BitmapPictures,
    NoToolTips,
    RecycleBinText,
    WrapText,
    HideIcons,
    // Start Button (15).
    HideStartButton,
    ChangeStartButton,
    StartCaption,
    StartImage,
    StartImageTransparent,
    StartColour,
    StartTextTransparent,
    StartFontName,
    StartFontSize,
    StartFontStyle,
    StartFontColour,
};

struct LookChoiceSpec {
    LookChoiceId id;
    int page;
    const wchar_t* name; // as the page says it
    bool picture;        // the value is a picture's file, carried in the look
    // The program's own stored choice; none for a value of Windows.
    std::optional<Setting> setting;
};

std::span<const LookChoiceSpec> LookChoices();
const LookChoiceSpec& SpecOfChoice(LookChoiceId id);
// Null when the page has no choice of that name (compared as written).
const LookChoiceSpec* FindLookChoice(int page, std::wstring_view name);

} // namespace lv
