#include "editing/ShellRefresh.h"

#include "base/RegIniFile.h"
#include "editing/EditingCompanion.h"
#include "base/MessagePump.h"

namespace lv {

namespace {

constexpr wchar_t kToggledSize[] = L"31";
constexpr wchar_t kDefaultSize[] = L"32";

// Puts the hook back and the icons in their places when the refresh ends, whichever way.
class HookRestorer {
public:
    explicit HookRestorer(EditingCompanion& companion) : companion_(companion) {}
    HookRestorer(const HookRestorer&) = delete;
    HookRestorer& operator=(const HookRestorer&) = delete;
    ~HookRestorer() {
        companion_.SetHookProc();
        companion_.RestoreIconPos(kScratchArrangementSlot);
    }

private:
    EditingCompanion& companion_;
};

} // namespace

void BroadcastMetricsChange() {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0, SMTO_ABORTIFHUNG,
                        kBroadcastTimeoutMs, &result);
}

RefreshOutcome RefreshShellIcons(EditingCompanion& companion) {
    RefreshOutcome outcome;
    companion.SaveIconPos(kScratchArrangementSlot);
    companion.RemoveHookProc();
    {
        HookRestorer restorer(companion);
        TRegIniFile metrics(kWindowMetricsKey);
        bool sizeWritten = false;
        // A size that was not there is taken away again: the shell's default stands for it.
        bool wasThere = false;
        auto putBack = [&] {
            if (wasThere)
                metrics.WriteString(kWindowMetricsSection, kShellIconSizeValue, outcome.remembered);
            else
                metrics.DeleteKey(kWindowMetricsSection, kShellIconSizeValue);
        };
        try {
            wasThere = metrics.ValueExists(kWindowMetricsSection, kShellIconSizeValue);
            outcome.remembered = metrics.ReadString(kWindowMetricsSection, kShellIconSizeValue, kDefaultSize);
            metrics.WriteString(kWindowMetricsSection, kShellIconSizeValue, kToggledSize);
            sizeWritten = true;
            BroadcastMetricsChange();
            putBack();
            sizeWritten = false;
            BroadcastMetricsChange();
            outcome.toggled = true;
        } catch (const RegistryError&) {
            // The toggle stops here. If "31" went in but the size could not be put back,
            // try once more so the user's icon size is not left changed.
            if (sizeWritten) {
                try {
                    putBack();
                } catch (const RegistryError&) {
                }
            }
        }
    }
    PauseWithMessages(0);
    return outcome;
}

} // namespace lv
