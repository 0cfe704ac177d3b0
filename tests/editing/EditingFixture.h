// What the editing tests share: the registry roots redirected into scratch keys (the
// per-user root too, so nothing of the prefix's own settings is touched), a catalogue with
// entries made by hand, a recording companion and a scripted picture choice.
#pragma once

#include "catalogue/IconCatalogue.h"
#include "editing/EditingSession.h"
#include "editing/IconChoice.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace lvtest {

class RecordingCompanion : public lv::EditingCompanion {
public:
    void SetHookProc() override { calls.push_back(L"SetHookProc"); }
    void RemoveHookProc() override { calls.push_back(L"RemoveHookProc"); }
    void SaveIconPos(int slot) override { calls.push_back(L"SaveIconPos " + std::to_wstring(slot)); }
    void RestoreIconPos(int slot) override { calls.push_back(L"RestoreIconPos " + std::to_wstring(slot)); }
    void ReloadAniIcons() override { calls.push_back(L"ReloadAniIcons"); }
    void DelAniIcon(int row) override { calls.push_back(L"DelAniIcon " + std::to_wstring(row)); }
    void GetIconFromList(int row) override { calls.push_back(L"GetIconFromList " + std::to_wstring(row)); }
    void SetStartBtn() override { calls.push_back(L"SetStartBtn"); }
    std::vector<std::wstring> calls;
};

// Answers the picture dialog from a queue; an empty queue cancels.
class ScriptedChooser : public lv::IconSourceChooser {
public:
    bool ChooseIconSource(const lv::PictureDialogSetup& setup, lv::PictureChoice& choice) override {
        setups.push_back(setup);
        if (answers.empty())
            return false;
        choice = answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<lv::PictureChoice> answers;
    std::vector<lv::PictureDialogSetup> setups;
};

inline constexpr wchar_t kSettingsKey[] = L"Software\\Oakhollow";
inline constexpr wchar_t kWindowsDir[] = L"C:\\windows";

class EditingTest : public ::testing::Test {
protected:
    EditingTest() {
        registry_.Redirect(HKEY_CLASSES_ROOT);
        registry_.Redirect(HKEY_LOCAL_MACHINE);
        registry_.Redirect(HKEY_CURRENT_USER);
        lv::IconCatalogueSetup setup;
        setup.paths.windowsDir = kWindowsDir;
        setup.paths.programFilesDir = L"C:\\Program Files";
        setup.paths.ntFamily = true;
        setup.homeDir = folder_.Path();
        catalogue_.emplace(setup);
        session_.emplace(lv::EditingSession{*catalogue_, flags_, companion_, kSettingsKey, iconDir_,
                                            folder_.Path(), [this](int page) { redrawn_.push_back(page); },
                                            lv::WriteRights{}});
    }

    // A new entry at the end of the page, as discovery would leave it.
    lv::IconRec& Add(int page, const std::wstring& file, int index = 0, const std::wstring& standard = L"") {
        lv::IconRec& entry = catalogue_->NewIconEntry(static_cast<lv::IconPage>(page));
        entry.IconFile = file;
        entry.IconIndex = index;
        entry.DefaultLocation = standard;
        return entry;
    }
    // n entries that nothing has changed.
    void AddMany(int page, int n) {
        for (int i = 0; i < n; ++i)
            Add(page, L"C:\\windows\\system32\\shell32.dll", i);
    }
    // A file that exists, to choose as an icon source.
    std::wstring Library(const std::wstring& name = L"icons.dll") {
        folder_.WriteFile(name, "MZ");
        return folder_ / name;
    }

    ScratchRegistry registry_;
    ScratchFolder folder_;
    lv::PageFlagArray flags_;
    RecordingCompanion companion_;
    std::wstring iconDir_ = L"C:\\start";
    std::vector<int> redrawn_;
    std::optional<lv::IconCatalogue> catalogue_;
    std::optional<lv::EditingSession> session_;
};

} // namespace lvtest
