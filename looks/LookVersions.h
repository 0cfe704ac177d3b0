// What a Windows version cannot take of a look, with the reason the version table gives
// (base/WindowsVersionTable.h): a start-up screen where there is none, the browser logos
// after XP, the Start button on 10 and 11.
#pragma once

#include "base/WindowsVersion.h"
#include "looks/LookItems.h"
#include "looks/LookMachine.h"

#include <cstddef>
#include <string>

namespace lv {

// The table's column this Windows belongs to.
std::size_t VersionColumnOf(const WindowsVersionFlags& version);
// "Windows XP", "Windows 10, 11": the column as the program names the Windows it runs on.
std::wstring WindowsNameOf(const WindowsVersionFlags& version);
// The table's cell of a row for a column, with "as Vista" and the like replaced by the
// cell it refers to. Empty for a row the table does not have.
std::wstring VersionCell(const char* command, std::size_t column);

// Empty when this Windows takes the item; otherwise why not ("Windows 10, 11: the page says
// so; its options are disabled").
std::wstring WhyThisWindowsCannotTake(const LookItem& item, const LookMachine& machine);

} // namespace lv
