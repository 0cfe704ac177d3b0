// The desktop layouts the program keeps, one per display set-up it has seen, in its own
// settings key (HKEY_CURRENT_USER "Software\Oakhollow", section "Lumivista\Desktop
// Layouts"): for each of at most kMostSetups places k, "Setup " + k names the set-up (its
// text), "Layout " + k holds the layout (companion/LayoutText.h) and "Seen " + k orders
// the set-ups by when each was last in force. A set-up new when every place is taken takes
// the place of the one seen longest ago: people who dock, undock and share screens meet a
// new set-up with each new remote window size, and the key must not grow without end.
// The program's own data: written through the registry class, never journaled.
#pragma once

#include "companion/DesktopLayout.h"

#include <optional>
#include <string>

namespace lv {

inline constexpr int kMostSetups = 32;

class DesktopLayoutStore {
public:
    // The store below HKEY_CURRENT_USER settingsKey.
    explicit DesktopLayoutStore(std::wstring settingsKey);

    // The layout saved for the set-up; nullopt when it has none. A stored value of the wrong
    // type counts as absent.
    std::optional<lvcompanion::DesktopLayout> Find(const std::wstring& setup) const;
    // The layout becomes the set-up's, which becomes the set-up seen last. Values that would
    // not change are not written. Raises RegistryError when a value cannot be written.
    void Save(const std::wstring& setup, const lvcompanion::DesktopLayout& layout);

private:
    // The place holding the set-up; 0 when none does.
    int PlaceOf(const std::wstring& setup) const;

    std::wstring settingsKey_;
};

} // namespace lv
