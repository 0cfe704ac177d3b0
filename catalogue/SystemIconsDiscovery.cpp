// The Default System Icons page: every registered type and class with a "defaulticon" key,
// and the Windows defaults recorded for them at the first run in "Defaults.txt".
#include "base/RegIniFile.h"
#include "base/PathText.h"
#include "base/FileSystem.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Discovery.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/ShellRegistry.h"

#include <stdexcept>

namespace lv {

namespace {

// Stands for "no value read": registry texts never hold a NUL.
const std::wstring kNothingRead(1, L'\0');

class SystemIconWalk {
public:
    SystemIconWalk(IconCatalogue& catalogue, DefaultsRecorder& recorder)
        : catalogue_(catalogue), recorder_(recorder),
          handOverText_(JoinPath(catalogue.HomeDir(), kHandOverTextFile)) {
        reg_.RootKey(HKEY_CLASSES_ROOT);
    }

    void Run() {
        for (const std::wstring& name : reg_.GetKeyNames()) {
            if (AsciiLower(name) == L"clsid")
                WalkClasses(name);
            else
                Visit(name, name);
        }
        // Left as a hand-over of the last icon would leave it; nothing reads it later, so a
        // failure here costs nothing.
        if (visited_)
            WriteSingleLine(handOverText_, lastName_);
    }

private:
    // A key's default value when it is text; empty otherwise (a key without one, or one of
    // another type, is still walked).
    std::wstring Description(const std::wstring& key) const {
        try {
            return reg_.ReadString(key, L"", L"");
        } catch (const RegistryError&) {
            return {};
        }
    }

    // The default value of key\defaulticon; false when that key does not open. A value of
    // a type other than text is taken as absent, so the entry is listed with an empty
    // location.
    bool ReadDefaultIcon(const std::wstring& key, std::wstring& location) const {
        const std::wstring iconKey = key + L"\\defaulticon";
        try {
            location = reg_.ReadString(iconKey, L"", kNothingRead);
        } catch (const RegistryError&) {
            location = kNothingRead;
        }
        if (location != kNothingRead)
            return true;
        // Nothing read: either the key is missing or it holds no usable value.
        location.clear();
        return reg_.KeyExists(iconKey);
    }

    void Visit(const std::wstring& key, const std::wstring& name) {
        std::wstring location;
        if (!ReadDefaultIcon(key, location))
            return;
        std::wstring description = Description(key);
        const std::wstring& shown = description.empty() ? name : description;
        recorder_.Append(shown, location);
        // The display name is handed over in memory: rewriting and rereading "TempIcon.txt"
        // for every registered icon costs milliseconds per file under Wine, tens of seconds
        // on a machine with thousands of types. The file gets the last name after the walk.
        catalogue_.AddNamedIconEntry(location, SystemIconsPage, 0, shown).HomeKey = key;
        lastName_ = shown;
        visited_ = true;
    }

    void WalkClasses(const std::wstring& clsidKey) {
        TRegIniFile classes;
        classes.RootKey(HKEY_CLASSES_ROOT);
        if (!classes.OpenKey(clsidKey, false))
            return;
        for (const std::wstring& classId : classes.GetKeyNames())
            Visit(clsidKey + L"\\" + classId, classId);
    }

    IconCatalogue& catalogue_;
    DefaultsRecorder& recorder_;
    std::wstring handOverText_;
    std::wstring lastName_;
    bool visited_ = false;
    TRegIniFile reg_;
};

} // namespace

void DiscoverSystemIcons(IconCatalogue& catalogue, const DiscoveryOptions& options) {
    const std::wstring defaultsPath = JoinPath(catalogue.HomeDir(), kRecordedDefaultsFile);
    try {
        // Recording happens once, at the first run that gets here. When the file cannot be
        // created the walk still runs, without recording: the page then lists the icons with
        // the locations in force as their defaults.
        DefaultsRecorder recorder;
        if (!IsFile(defaultsPath))
            recorder.Create(defaultsPath);
        if (!HasSwitch(options.arguments, L"/r") && !options.loadFaster) {
            SystemIconWalk walk(catalogue, recorder);
            walk.Run();
        }
        if (!recorder.Flush())
            throw std::runtime_error("the recorded defaults cannot be written");
        recorder.Close();
        if (!IsFile(defaultsPath))
            return;
        auto recorded = ReadRecordedDefaults(defaultsPath);
        for (const auto& entry : catalogue.Entries(SystemIconsPage)) {
            auto found = recorded.find(entry->Name);
            if (found != recorded.end())
                entry->DefaultLocation = found->second;
        }
    } catch (const std::exception&) {
        // Any failure ends this page quietly; the entries added so far stay listed.
    }
}

} // namespace lv
