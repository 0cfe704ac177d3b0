// Every key and value of parts of the registry, with types and bytes, taken before and after
// something runs and compared: what a run of the program changed, seen from outside.
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lvtest {

struct RegistryPart {
    HKEY root;
    std::wstring key; // from the root; empty: the whole root
};

struct RegistrySnapshot {
    // "HKEY_CURRENT_USER\Control Panel\Desktop" (names as the registry spells them)
    std::set<std::wstring> keys;
    // key + "\n" + value name -> type and bytes
    struct Value {
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        bool operator==(const Value&) const = default;
    };
    std::map<std::wstring, Value> values;
};

// The parts, without the keys (and what lies below them) that start with one of skipped
// (compared without regard to case, e.g. "HKEY_CURRENT_USER\Software\Oakhollow").
RegistrySnapshot TakeRegistrySnapshot(const std::vector<RegistryPart>& parts,
                                      const std::vector<std::wstring>& skipped);
// The registry a run of the program may touch: the user's, the machine's software and the
// logon user's; the program's own key and Wine's own are not the machine's, nor the folders
// the system's own file dialogs remember.
RegistrySnapshot MachineRegistry();
// Every difference, one a line ("changed: HKEY_...\key, name: REG_SZ "a" -> REG_SZ "b""),
// in key order; empty when both are the same.
std::vector<std::wstring> RegistryDifferences(const RegistrySnapshot& before, const RegistrySnapshot& after);
// The differences as one text for a failure message.
std::string DifferencesText(const std::vector<std::wstring>& differences);

} // namespace lvtest
