/*
 * Moves settings between their stored text and the place where each one lives. Restore and Stored
 * choose that place in the same order: a binding, then the control named by the settings table,
 * then the kept text. Both must keep to this order, or a value would be read from one place and
 * written to another. Bindings should therefore be made before the first Restore.
 */
#include "controls/SettingBindings.h"

namespace lv {

// The lambdas capture a reference, so later changes to the variable are what gets saved.
void SettingBindings::Hold(Setting id, bool& value) {
    Bind(
        id, [&value](const std::wstring& stored) { value = StoredBool(stored); },
        [&value] { return StoredText(value); });
}

void SettingBindings::Hold(Setting id, int& value) {
    Bind(
        id, [&value](const std::wstring& stored) { value = StoredInt(stored); },
        [&value] { return std::to_wstring(value); });
}

void SettingBindings::Hold(Setting id, std::wstring& value) {
    Bind(
        id, [&value](const std::wstring& stored) { value = stored; }, [&value] { return value; });
}

void SettingBindings::Bind(Setting id, Load load, Save save) {
    // A second binding for the same setting replaces the first.
    bound_[Index(id)] = {std::move(load), std::move(save)};
}

void SettingBindings::Restore(Setting id, const std::wstring& stored) {
    const Binding& binding = bound_[Index(id)];
    // The save function marks a setting as bound. If only load is empty, the stored text is
    // dropped here and does not fall through to the control.
    if (binding.save) {
        if (binding.load)
            binding.load(stored);
        return;
    }
    const SettingSpec& spec = SpecOf(id);
    if (!spec.control) {
        kept_.SetText(id, stored);
        return;
    }
    switch (spec.kind) {
    case SettingKind::Bool:
        controls_.SetChecked(spec.control, StoredBool(stored));
        break;
    case SettingKind::Integer:
        controls_.SetSliderPos(spec.control, StoredInt(stored));
        break;
    case SettingKind::Colour:
        // Colours are stored as decimal integers, the form Stored writes.
        controls_.SetSwatch(spec.control, StoredInt(stored));
        break;
    case SettingKind::Text:
        controls_.SetText(spec.control, stored);
        break;
    }
}

std::wstring SettingBindings::Stored(Setting id) const {
    const Binding& binding = bound_[Index(id)];
    if (binding.save)
        return binding.save();
    const SettingSpec& spec = SpecOf(id);
    if (!spec.control)
        return kept_.Text(id);
    switch (spec.kind) {
    case SettingKind::Bool:
        return StoredText(controls_.Checked(spec.control));
    case SettingKind::Integer:
        return std::to_wstring(controls_.SliderPos(spec.control));
    case SettingKind::Colour:
        return std::to_wstring(controls_.Swatch(spec.control));
    case SettingKind::Text:
        // Text leaves the switch for the final return, which also gives the function a result on
        // every path.
        break;
    }
    return controls_.Text(spec.control);
}

SettingValues SettingBindings::SavedValues() const {
    SettingValues values;
    // Relies on the Setting values running from 0 to kSettingCount - 1 without gaps, as the bound_
    // array does too.
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        Setting id = static_cast<Setting>(i);
        if (SavedAtClose(id))
            values.SetText(id, Stored(id));
    }
    return values;
}

} // namespace lv
