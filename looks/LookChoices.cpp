/*
 * Holds one fixed table that ties each choice's identifier to its page, the name shown there,
 * whether its value is a picture file, and the stored setting behind it, if there is one. Lookups
 * go through the table from the top, either by identifier or by page and name together. Everything
 * handed out refers to the table itself, so it stays valid for the whole run and must not be
 * freed.
 */
#include "looks/LookChoices.h"

#include "editing/PageFlags.h"

#include <iterator>

namespace lv {

namespace {

using C = LookChoiceId;
using S = Setting;

constexpr int kControls = kDesktopControlsPage;
constexpr int kStartup = kStartupOptionsPage;
constexpr int kFace = kInterfacePage;
constexpr int kButton = kStartButtonPage;

// Each LookChoiceId has one row here, and a new identifier needs its own row, as SpecOfChoice
// would otherwise answer with the first. The lookups compare fields and do not use the identifier
// as an index, so the order matters only to callers that walk LookChoices. The names serve as
// keys: changing a letter makes FindLookChoice miss a look that was written with the old text.
const LookChoiceSpec kChoices[] = {
    {C::AllColours, kControls, L"Display Icons using all possible colors", false, std::nullopt},
    {C::LargeIcons, kControls, L"Use Large Icons", false, std::nullopt},
    {C::IconCacheSize, kControls, L"Icon Cache Size", false, std::nullopt},
    {C::SmallIcons, kControls, L"Display Desktop icons in small icon format", false, S::SmallIcons},
    {C::SingleClick, kControls, L"Allow Desktop Icons to activate using single mouse click", false,
     S::OneClick},
    {C::StartUpScreen, kStartup, L"Start up", true, std::nullopt},
    {C::ShutDownScreen, kStartup, L"Shut down", true, std::nullopt},
    {C::SafeScreen, kStartup, L"Safe", true, std::nullopt},
    {C::ExplorerLogo, kStartup, L"Internet Explorer Logo", true, std::nullopt},
    {C::MailLogo, kStartup, L"Outlook Express Logo", true, std::nullopt},
    {C::ShortcutOverlay, kFace, L"Display Shortcut Overlay", false, std::nullopt},
    {C::IconPictures, kFace, L"Display a picture of the icon (.ICO) in all file lists", false, std::nullopt},
    {C::BitmapPictures, kFace, L"Display a picture of the bitmap (.BMP) in all file lists", false,
     std::nullopt},
    {C::NoToolTips, kFace, L"Disable pop up tool tips which display over the desktop icons", false,
     std::nullopt},
    {C::RecycleBinText, kFace, L"Recycle Bin desktop icon text", false, std::nullopt},
    {C::WrapText, kFace, L"Wrap Desktop Icon Text", false, S::WrapText},
    {C::HideIcons, kFace, L"Hide all Desktop Icons", false, S::HideIcons},
    {C::HideStartButton, kButton, L"Hide Start button", false, S::StartHide},
    {C::ChangeStartButton, kButton, L"Change Start Button", false, S::StartUse},
    {C::StartCaption, kButton, L"Text to Appear on Start Button", false, S::StartCaption},
    {C::StartImage, kButton, L"Image to Appear on Start Button", true, S::StartImage},
    {C::StartImageTransparent, kButton, L"Make Image Transparent", false, S::StartTrans},
    {C::StartColour, kButton, L"Start Button Color", false, S::StartColor},
    {C::StartTextTransparent, kButton, L"Transparent", false, S::StartTextTrans},
    {C::StartFontName, kButton, L"Font", false, S::StartFontName},
    {C::StartFontSize, kButton, L"Font size", false, S::StartFontSize},
    {C::StartFontStyle, kButton, L"Font style", false, S::StartFontStyle},
    {C::StartFontColour, kButton, L"Font Color", false, S::StartFontColor},
};

} // namespace

// A view of the table, not a copy; its length follows the rows by itself.
std::span<const LookChoiceSpec> LookChoices() {
    return kChoices;
}

// Returns a reference and so has no way to say "not found". The first row after the loop is
// reached only for an identifier without a row.
const LookChoiceSpec& SpecOfChoice(LookChoiceId id) {
    for (const LookChoiceSpec& spec : kChoices)
        if (spec.id == id)
            return spec;
    return kChoices[0];
}

// The page is part of the key: "Font" is found on the Start Button page, while the same name asked
// for on the Interface page gives null. Upper and lower case must match too.
const LookChoiceSpec* FindLookChoice(int page, std::wstring_view name) {
    for (const LookChoiceSpec& spec : kChoices)
        if (spec.page == page && name == spec.name)
            return &spec;
    return nullptr;
}

} // namespace lv
