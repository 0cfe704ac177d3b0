// What the library reads from and writes to the program's settings store (HKCU
// "Software\Oakhollow", section "Lumivista"), through the program's own registry class.
// No window code. Registry failures surface as lv::RegistryError.
#pragma once

#include "companion/PositionSlots.h"

#include <string>
#include <vector>

namespace lvcompanion {

// The Start-button values the program's Start Button page writes.
struct StartButtonSettings {
    bool use = false;  // StartUse: draw the changed button
    bool hide = false; // StartHide
    std::wstring caption = L"Start";
    std::wstring image; // StartImage: a bitmap file, or empty
    bool imageTransparent = false;
    int color = int(0x8000000F); // StartColor: RGB, or 0x80000000 + a system colour index
    bool textTransparent = false;
    std::wstring fontName; // empty: the button keeps its own font
    int fontSize = 8;      // points
    int fontStyle = 0;     // bold 1, italic 2, underline 4, strike-out 8
    int fontColor = 0;
};
StartButtonSettings ReadStartButtonSettings();
// StartUse alone: whether the changed button is wanted at all.
bool StartButtonChosen();

// One record of the animation table: "AniIconName" + k and "DesktopIconIndex" + k.
struct AniRecord {
    std::wstring file;
    int desktopIndex = 0;
};
// Records 1 to "NumofAnis"; a record without a file or with a negative index is left out.
std::vector<AniRecord> ReadAnimationTable();

// The program's home directory (setting "HomeDir"); empty when not set.
std::wstring ReadHomeDir();

// Saved arrangements, key "Software\Oakhollow\Lumivista\Desktop Position": "NumofItems "
// + slot holds the count; "ItemName " + slot + "_" + k the label and "ItemPos " + slot
// + "_" + k the position "x,y" of item k.
void WritePositionSlot(int slot, const std::vector<PlacedItem>& items);
// Entries whose position does not read are left out; nullopt when the slot was never saved.
std::optional<std::vector<PlacedItem>> ReadPositionSlot(int slot);

} // namespace lvcompanion
