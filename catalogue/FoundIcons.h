// The two long readings of discovery, which the program runs off its user-interface
// thread: the desktop items of the "Desktop Animation" page, through the companion
// library (which waits for the shell), and the walk of HKEY_CLASSES_ROOT for the
// "Default System Icons" page. They touch no window of the program and no catalogue:
// each hands what it finds, as plain data, to a sink, in the order of the page's rows.
#pragma once

#include "base/ChangeJournal.h"
#include "base/Handles.h"
#include "catalogue/IconLocation.h"

#include <atomic>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace lv {

// One item found for page 7 or 8, ready to become an entry (IconCatalogue::AddFoundIcon).
struct FoundIcon {
    std::optional<std::wstring> name; // display name; none: the entry keeps "Icon"
    std::wstring location;            // the location in force, as found
    std::wstring defaultLocation;     // the Windows default
    std::wstring key;                 // page 8: the key below HKEY_CLASSES_ROOT it was found under
    UniqueIcon picture;               // page 7: taken before the next item overwrites the file
};

using FoundIconSink = std::function<void(FoundIcon&&)>;

// The one companion-library function page 7 needs: leaves the icon of desktop item
// `index` in "TempIcon.ico" and its label as the first line of "TempIcon.txt" in the home
// directory before it returns. The program binds it to the library's GetIconFromList.
class DesktopIconSource {
public:
    virtual ~DesktopIconSource() = default;
    virtual void GetIconFromList(int desktopIconIndex) = 0;
};

// Binds DesktopIconSource to a function pointer of the companion library (may be null: then
// no desktop item is handed over).
class CompanionDesktopIcons : public DesktopIconSource {
public:
    using GetIconFromListFn = void(__stdcall*)(int);
    explicit CompanionDesktopIcons(GetIconFromListFn fn) : fn_(fn) {}
    void GetIconFromList(int desktopIconIndex) override {
        if (fn_)
            fn_(desktopIconIndex);
    }

private:
    GetIconFromListFn fn_;
};

struct DesktopItemsReading {
    std::wstring homeDir;
    IconPathContext paths;
    HMODULE pictures = nullptr; // the built-in pictures; null: the program's own module
    // Hands desktop items over; null: none is handed over (each row shows nothing).
    DesktopIconSource* source = nullptr;
    // Counts the desktop items; empty: the shell's desktop list view is asked.
    std::function<int()> count;
};

// One entry per desktop item, in the desktop's order, until stop is requested.
void ReadDesktopItems(const DesktopItemsReading& reading, const FoundIconSink& found, std::stop_token stop);

enum class WalkEnd { Complete, Stopped, Failed };

struct SystemIconsWalk {
    std::wstring homeDir;
    // Counted up by the program each time it writes to the registry during the walk.
    const std::atomic<unsigned>* registryWrites = nullptr;
    // The journal of the program's changes: a recording of "Defaults.txt" takes what a value
    // held before the program first changed it (in this run or an earlier one) from there,
    // never the program's own change. Without one, a recording during which the program
    // wrote is dropped (the next run records it).
    ChangeJournal* journal = nullptr;
};

// Every registered type and class with a "defaulticon" key, in the registry's order, each
// with the default recorded for its key in "Defaults.txt". When that file does not exist
// the walk records it, and it exists afterwards only if the walk completed. Stops between
// two keys when stop is requested; any failure ends the walk, keeping what was handed over.
WalkEnd WalkSystemIcons(const SystemIconsWalk& walk, const FoundIconSink& found, std::stop_token stop);

} // namespace lv
