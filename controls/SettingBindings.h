// Where each value of the settings store lives between the load and the save. By default a
// value is shown in the control the settings table names for it (setting the control runs
// its action, as the user's own change would), and a value with no control is kept as
// read and written back unchanged. A page or the window holds the values it works with
// itself, or binds a value with a rule of its own.
#pragma once

#include "base/SettingsTable.h"
#include "controls/ControlSet.h"

#include <array>
#include <functional>
#include <string>

namespace lv {

class SettingBindings {
public:
    using Load = std::function<void(const std::wstring& stored)>;
    using Save = std::function<std::wstring()>;

    explicit SettingBindings(ControlSet& controls) : controls_(controls) {}
    SettingBindings(const SettingBindings&) = delete;
    SettingBindings& operator=(const SettingBindings&) = delete;

    // A value held by its owner, which outlives these bindings.
    void Hold(Setting id, bool& value);
    void Hold(Setting id, int& value);
    void Hold(Setting id, std::wstring& value);
    // A value with a rule of its own; an empty load leaves the value alone at load.
    void Bind(Setting id, Load load, Save save);

    // Puts a value read from the store (stored text, see ReadStoredSetting) in its place.
    void Restore(Setting id, const std::wstring& stored);
    // The value to store, as stored text.
    std::wstring Stored(Setting id) const;
    // Every value the save writes, as stored text.
    SettingValues SavedValues() const;

private:
    struct Binding {
        Load load;
        Save save;
    };
    static std::size_t Index(Setting id) { return static_cast<std::size_t>(id); }

    ControlSet& controls_;
    std::array<Binding, kSettingCount> bound_;
    SettingValues kept_;
};

} // namespace lv
