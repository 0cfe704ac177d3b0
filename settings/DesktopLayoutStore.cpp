#include "settings/DesktopLayoutStore.h"

#include "base/RegIniFile.h"
#include "companion/LayoutText.h"

#include <algorithm>
#include <climits>

namespace lv {

namespace {

constexpr wchar_t kSection[] = L"Lumivista\\Desktop Layouts";

std::wstring SetupName(int place) {
    return L"Setup " + std::to_wstring(place);
}
std::wstring LayoutName(int place) {
    return L"Layout " + std::to_wstring(place);
}
std::wstring SeenName(int place) {
    return L"Seen " + std::to_wstring(place);
}

// A value of the wrong type counts as absent: one damaged value never takes every layout
// with it.
std::wstring TextOf(const TRegIniFile& store, const std::wstring& name) {
    try {
        return store.ReadString(kSection, name, L"");
    } catch (const RegistryError&) {
        return L"";
    }
}
int NumberOf(const TRegIniFile& store, const std::wstring& name) {
    try {
        return store.ReadInteger(kSection, name, 0);
    } catch (const RegistryError&) {
        return 0;
    }
}

} // namespace

DesktopLayoutStore::DesktopLayoutStore(std::wstring settingsKey) : settingsKey_(std::move(settingsKey)) {}

int DesktopLayoutStore::PlaceOf(const std::wstring& setup) const {
    TRegIniFile store;
    if (setup.empty() || !store.OpenKeyReadOnly(settingsKey_))
        return 0;
    for (int place = 1; place <= kMostSetups; ++place)
        if (TextOf(store, SetupName(place)) == setup)
            return place;
    return 0;
}

std::optional<lvcompanion::DesktopLayout> DesktopLayoutStore::Find(const std::wstring& setup) const {
    const int place = PlaceOf(setup);
    if (!place)
        return std::nullopt;
    TRegIniFile store;
    if (!store.OpenKeyReadOnly(settingsKey_))
        return std::nullopt;
    return lvcompanion::ParseLayout(TextOf(store, LayoutName(place)));
}

void DesktopLayoutStore::Save(const std::wstring& setup, const lvcompanion::DesktopLayout& layout) {
    if (setup.empty())
        return;
    TRegIniFile store(settingsKey_);
    int place = 0;
    int free = 0;
    int oldest = 0;
    int oldestSeen = 0;
    int lastSeen = 0;
    for (int k = 1; k <= kMostSetups; ++k) {
        const std::wstring held = TextOf(store, SetupName(k));
        const int seen = NumberOf(store, SeenName(k));
        lastSeen = std::max(lastSeen, seen);
        if (held.empty()) {
            if (!free)
                free = k;
        } else if (held == setup) {
            place = k;
        } else if (!oldest || seen < oldestSeen) {
            oldest = k;
            oldestSeen = seen;
        }
    }
    const bool known = place != 0;
    if (!known)
        place = free ? free : oldest;
    // The layout before its name: a set-up named is one whose layout is complete.
    store.WriteString(kSection, LayoutName(place), lvcompanion::FormatLayout(layout));
    store.WriteString(kSection, SetupName(place), setup);
    // Already the set-up seen last, it stays so without a write.
    const int seen = NumberOf(store, SeenName(place));
    if (!known || seen != lastSeen || seen == 0)
        store.WriteInteger(kSection, SeenName(place), lastSeen < INT_MAX ? lastSeen + 1 : lastSeen);
}

} // namespace lv
