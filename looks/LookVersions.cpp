/*
 * Decides whether this Windows can take an item of a look and, if not, words the reason from the
 * version table. WhyThisWindowsCannotTake makes the decision, mostly from the same ScreenSystem
 * that LookValues reads by, and Because builds the text. VersionColumnOf supplies the index used
 * for both the Windows name and the table cell, so its numbers must follow the order of
 * kVersionColumns.
 */
#include "looks/LookVersions.h"

#include "base/FileSystem.h"
#include "base/Utf8.h"
#include "base/WindowsVersionTable.h"
#include "editing/LocationText.h"
#include "editing/PageFlags.h"
#include "looks/LookChoices.h"
#include "looks/LookValues.h"

#include <iterator>
#include <string_view>

namespace lv {

namespace {

// These texts must equal the table's command texts exactly, since VersionCell finds a row by
// comparing them.
constexpr char kStartupScreenRow[] = "Start-Up Options page: the start-up screen";
constexpr char kBrowserLogosRow[] = "Start-Up Options page: the browser logos";
constexpr char kStartButtonRow[] = "Start Button page";

// Never empty, even if the row is not found: the Windows name and colon remain, so callers still
// see a refusal.
std::wstring Because(const LookMachine& machine, const char* row) {
    return WindowsNameOf(machine.version) + L": " + VersionCell(row, VersionColumnOf(machine.version));
}

} // namespace

std::size_t VersionColumnOf(const WindowsVersionFlags& version) {
    switch (version.newer) {
    case NewerWindows::Vista7:
        return 3;
    case NewerWindows::Win8:
        return 4;
    case NewerWindows::Win10:
    case NewerWindows::Win11:
        return 5;
    case NewerWindows::None:
        break;
    }
    // XP has to be tested before the NT family it belongs to, or it would get column 1.
    if (version.isWinXP)
        return 2;
    return version.IsNTFamily() ? 1 : 0;
}

std::wstring WindowsNameOf(const WindowsVersionFlags& version) {
    const std::string column = kVersionColumns[VersionColumnOf(version)];
    // The prefix is added only where the column lacks it: "XP" becomes "Windows XP".
    return FromUtf8(column.rfind("Windows", 0) == 0 ? column : "Windows " + column);
}

std::wstring VersionCell(const char* command, std::size_t column) {
    const VersionBehaviour* row = nullptr;
    for (const VersionBehaviour& behaviour : kVersionBehaviours)
        if (std::string_view(behaviour.command) == command)
            row = &behaviour;
    if (!row || column >= std::size(kVersionColumns))
        return {};
    std::string cell = row->onVersion[column];
    // "as Vista" (alone, or before more words) stands for that column's cell. The table
    // refers only to earlier columns, so this ends.
    for (int step = 0; step < static_cast<int>(std::size(kVersionColumns)) && cell.rfind("as ", 0) == 0;
         ++step) {
        // One past the last column stands for "no column matched".
        std::size_t referred = std::size(kVersionColumns);
        for (std::size_t c = 0; c < std::size(kVersionColumns); ++c) {
            const std::string_view name = kVersionColumns[c];
            const std::string_view first = name.substr(0, name.find(','));
            // A column is referred to by its name up to the first comma, and that name must end
            // the cell or be followed by ';' or ','. This keeps a short name from matching the
            // start of a longer one.
            if (cell.compare(3, first.size(), first) == 0 &&
                (cell.size() == 3 + first.size() || cell[3 + first.size()] == ';' ||
                 cell[3 + first.size()] == ','))
                referred = c;
        }
        // Text that starts with "as " but names no column is ordinary wording and stays as it is.
        if (referred == std::size(kVersionColumns))
            break;
        const std::string_view name = kVersionColumns[referred];
        const std::size_t used = 3 + name.substr(0, name.find(',')).size();
        // The words after the reference are kept: "as Vista; no sound" becomes Vista's cell
        // followed by "; no sound". The new cell may itself start with a reference, hence the
        // loop.
        cell = row->onVersion[referred] + cell.substr(used);
    }
    return FromUtf8(cell);
}

std::wstring WhyThisWindowsCannotTake(const LookItem& item, const LookMachine& machine) {
    if (item.kind != LookItemKind::Choice)
        return {};
    const LookChoiceSpec* spec = FindLookChoice(item.page, item.key);
    if (!spec)
        return {};
    // The Start button depends on the version alone, so it is settled before the screens are
    // looked at.
    if (spec->page == kStartButtonPage)
        return machine.version.IsWin10OrLater() ? Because(machine, kStartButtonRow) : std::wstring();
    const ScreenSystem screens = ScreenSystemOfMachine(machine);
    switch (spec->id) {
    case LookChoiceId::StartUpScreen: {
        if (screens == ScreenSystem::None)
            return Because(machine, kStartupScreenRow);
        // An empty value names no picture, so there is no file to check.
        if (screens != ScreenSystem::Windows7 || item.value.empty())
            return {};
        // Windows 7 shows a JPEG picture of at most 256 KB only (the page's commit writes
        // nothing else).
        const std::optional<std::string> bytes =
            ReadWholeFile(ResolvedIconPath(item.value, machine.paths), kLogonBackgroundMaxBytes);
        // A JPEG file starts with these three bytes. An unreadable file is refused like one of
        // another format.
        if (!bytes || bytes->compare(0, 3, "\xFF\xD8\xFF") != 0)
            return Because(machine, kStartupScreenRow);
        return {};
    }
    case LookChoiceId::ShutDownScreen:
    case LookChoiceId::SafeScreen:
        // The table row speaks of the start-up screen, so the name of the screen actually meant is
        // added.
        return screens == ScreenSystem::Windows9x
                   ? std::wstring()
                   : Because(machine, kStartupScreenRow) + L" (it has no \"" + spec->name + L"\" screen)";
    case LookChoiceId::ExplorerLogo:
    case LookChoiceId::MailLogo:
        return BrowserLogosRead(screens) ? std::wstring() : Because(machine, kBrowserLogosRow);
    default:
        return {};
    }
}

} // namespace lv
