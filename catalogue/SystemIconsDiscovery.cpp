// The Default System Icons page: every registered type and class with a "defaulticon" key,
// and the Windows defaults recorded for them at the first run in "Defaults.txt".
#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "base/RegistryValue.h"
#include "catalogue/FoundIcons.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/RecordedDefaults.h"

#include <map>

namespace lv {

namespace {

// The walk reads each key the fewest ways the registry allows (every call is a round trip
// to the registry server under Wine, and a machine has tens of thousands of keys): one
// read-only open of "<key>\defaulticon", which fails for most keys, and only for the keys
// that have one, a read of its value and of the key's description.
class Walk {
public:
    Walk(const SystemIconsWalk& setup, const FoundIconSink& found, std::stop_token stop)
        : setup_(setup), found_(found), stop_(std::move(stop)) {
        icons_.RootKey(HKEY_CLASSES_ROOT);
        descriptions_.RootKey(HKEY_CLASSES_ROOT);
    }

    WalkEnd Run() {
        const std::wstring defaultsPath = JoinPath(setup_.homeDir, kRecordedDefaultsFile);
        // Recording happens once, at the first run whose walk completes. When the file of
        // the records cannot be created the walk still runs, without recording: the page
        // then lists the icons with the locations in force as their defaults.
        if (IsFile(defaultsPath))
            recorded_ = RecordedDefaults::Read(defaultsPath);
        else
            recording_.Begin(defaultsPath);
        bool complete = false;
        try {
            complete = WalkRoot();
        } catch (const std::exception&) {
            // A failure ends the walk quietly; what was handed over stays listed.
            return WalkEnd::Failed;
        }
        if (!complete)
            return WalkEnd::Stopped;
        if (!setup_.journal && setup_.registryWrites && setup_.registryWrites->load() != 0)
            recording_.Abandon();
        else
            recording_.Finish();
        // Left as a hand-over of the last icon would leave it; nothing reads it later, so a
        // failure here costs nothing.
        if (lastName_) {
            std::lock_guard<std::mutex> handOver(HandOverFilesLock());
            WriteSingleLine(JoinPath(setup_.homeDir, kHandOverTextFile), *lastName_);
        }
        return WalkEnd::Complete;
    }

private:
    // False when stopped.
    bool WalkRoot() {
        TRegIniFile root;
        root.RootKey(HKEY_CLASSES_ROOT);
        bool complete = true;
        root.ForEachKeyName([&](const std::wstring& name) {
            if (stop_.stop_requested())
                return complete = false;
            if (AsciiLower(name) == L"clsid")
                return complete = WalkClasses(name);
            Visit(name, name);
            return true;
        });
        return complete;
    }

    bool WalkClasses(const std::wstring& clsidKey) {
        TRegIniFile classes;
        classes.RootKey(HKEY_CLASSES_ROOT);
        if (!classes.OpenKeyReadOnly(clsidKey))
            return true;
        bool complete = true;
        classes.ForEachKeyName([&](const std::wstring& classId) {
            if (stop_.stop_requested())
                return complete = false;
            Visit(clsidKey + L"\\" + classId, classId);
            return true;
        });
        return complete;
    }

    // A text value; empty when absent or of another type (an icon whose value is not text
    // is still listed, with an empty location).
    static std::wstring TextOrEmpty(const TRegIniFile& reg, const std::wstring& section) {
        try {
            return reg.ReadString(section, L"", L"");
        } catch (const RegistryError&) {
            return {};
        }
    }

    void Visit(const std::wstring& key, const std::wstring& name) {
        // From the root whatever key the reader holds open.
        if (!icons_.OpenKeyReadOnly(L"\\" + key + L"\\defaulticon"))
            return;
        FoundIcon icon;
        icon.location = TextOrEmpty(icons_, L"");
        std::wstring description = TextOrEmpty(descriptions_, key);
        icon.name = description.empty() ? name : description;
        icon.key = key;
        const std::wstring windowsHad =
            recording_.IsRecording() ? LocationWindowsHad(key, icon.location) : icon.location;
        recording_.Append(key, *icon.name, windowsHad);
        // The display name is handed over in memory: rewriting and rereading "TempIcon.txt"
        // for every registered icon costs milliseconds per file under Wine, tens of seconds
        // on a machine with thousands of types. The file gets the last name after the walk.
        icon.defaultLocation = recorded_.Find(key, *icon.name).value_or(windowsHad);
        lastName_ = icon.name;
        found_(std::move(icon));
    }

    // What the icon of key held before the program first changed it, as the journal has
    // it in any of the homes the commit writes; location (read now) when it has none. The
    // journal's values are taken once, and again after each write of the program's.
    std::wstring LocationWindowsHad(const std::wstring& key, const std::wstring& location) {
        if (!setup_.journal)
            return location;
        const unsigned writes = setup_.registryWrites ? setup_.registryWrites->load() : 0;
        if (!originalsTaken_ || writes != writesSeen_) {
            originals_.clear();
            for (const JournalEntry& entry : setup_.journal->Entries())
                if (entry.kind == JournalEntryKind::Value)
                    originals_.emplace(entry.Place(), entry.before);
            originalsTaken_ = true;
            writesSeen_ = writes;
        }
        if (originals_.empty())
            return location;
        const std::wstring iconKey = key + L"\\defaulticon";
        for (const auto& [root, prefix] :
             {std::pair{HKEY_CLASSES_ROOT, L""}, std::pair{HKEY_CURRENT_USER, L"Software\\Classes\\"},
              std::pair{HKEY_LOCAL_MACHINE, L"Software\\Classes\\"}}) {
            auto found = originals_.find(ValuePlace(root, prefix + iconKey, L""));
            if (found != originals_.end())
                return found->second.exists && IsStringType(found->second.type)
                           ? TextOfValueData(found->second.data)
                           : std::wstring();
        }
        return location;
    }

    const SystemIconsWalk& setup_;
    const FoundIconSink& found_;
    std::map<std::wstring, RegistryValueState> originals_;
    bool originalsTaken_ = false;
    unsigned writesSeen_ = 0;
    std::stop_token stop_;
    TRegIniFile icons_;
    TRegIniFile descriptions_;
    RecordedDefaults recorded_;
    DefaultsRecording recording_;
    std::optional<std::wstring> lastName_;
};

} // namespace

WalkEnd WalkSystemIcons(const SystemIconsWalk& walk, const FoundIconSink& found, std::stop_token stop) {
    return Walk(walk, found, std::move(stop)).Run();
}

} // namespace lv
