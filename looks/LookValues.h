// The value each item of a look has in force on this machine, read from the home the
// program writes it to: what a saved look carries, and what an opened look shows as "now".
#pragma once

#include "looks/LookChoices.h"
#include "looks/LookItems.h"
#include "looks/LookMachine.h"
#include "settings/StartupScreens.h"

#include <optional>
#include <string>

namespace lv {

// nullopt when this machine has no such item: a folder, favorite, drive or desktop item it
// lacks, a file type it has not registered, a start-up screen its Windows has none of.
std::optional<std::wstring> ItemInForce(const LookItem& item, const LookMachine& machine);

// What the Start-Up Options page works with on this machine.
ScreenSystem ScreenSystemOfMachine(const LookMachine& machine);

// The two values the shortcut overlay's option writes as "Shell Icons" 29: the program's
// transparent icon (no arrow) and Windows' own arrow.
std::wstring NoArrowLocation(const LookMachine& machine);
std::wstring SystemArrowLocation(const LookMachine& machine);

// The screens' files on Windows 95 to Me and NT 4.
std::wstring ScreenFile(const LookMachine& machine, LookChoiceId screen);

} // namespace lv
