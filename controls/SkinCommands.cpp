#include "controls/SkinCommands.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "controls/Bitmaps.h"
#include "controls/ErrorReporting.h"
#include "controls/ProcedureBoundary.h"
#include "controls/SkinLoading.h"

namespace lv {

namespace {

// The dialog's background: a copy of the picture in a new file it deletes once read.
std::wstring BackgroundFileFor(HBITMAP background, const std::wstring& workDir) {
    if (!background)
        return {};
    NumberedFile file = NewNumberedFile(workDir, L"bmp");
    if (!file.created)
        return {};
    // The numbered file already exists at this point, so a failed save has to remove it.
    if (!SaveBitmapFile(background, file.path)) {
        DeleteFileW(file.path.c_str());
        return {};
    }
    return file.path;
}

const wchar_t* SkinSection() {
    return SettingSection(Setting::InterfaceSkin);
}

// The skin file marked as refused; empty when none is (or the mark cannot be read).
std::wstring RefusedSkin(const std::wstring& settingsKey) {
    TRegIniFile store;
    if (!store.OpenKeyReadOnly(settingsKey))
        return {};
    try {
        return store.ReadString(SkinSection(), kRefusedSkinValue, L"");
    } catch (const RegistryError&) {
        return {}; // a value of another type marks nothing
    }
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

void MarkRefused(const std::wstring& settingsKey, const std::wstring& path) {
    if (SamePath(RefusedSkin(settingsKey), path))
        return;
    TRegIniFile store(settingsKey);
    store.WriteString(SkinSection(), kRefusedSkinValue, path);
}

void ClearRefusedMark(const std::wstring& settingsKey, const std::wstring& path) {
    if (!SamePath(RefusedSkin(settingsKey), path))
        return;
    TRegIniFile store(settingsKey);
    store.DeleteKey(SkinSection(), kRefusedSkinValue);
}

} // namespace

bool LoadSkin(UserInterface& ui, HWND owner, SkinSetting setting, const std::wstring& workDir,
              const std::wstring& programFolder, const std::wstring& settingsKey) {
    OpenFileRequest request;
    request.title = kSkinDialogTitle;
    request.filter = kSkinDialogFilter;
    request.initialDir = setting.interfaceSkin.empty() ? JoinPath(programFolder, kSkinsFolder)
                                                       : FolderOfPath(setting.interfaceSkin);
    request.backgroundFile = BackgroundFileFor(setting.skin.Background(), workDir);
    if (!ui.ChooseOpenFile(owner, request))
        return false;
    setting.interfaceSkin = request.fileName;
    const SkinLoadResult loaded = LoadSkinFile(setting.skin, request.fileName);
    if (loaded) {
        ClearRefusedMark(settingsKey, request.fileName);
        return true;
    }
    MarkRefused(settingsKey, request.fileName);
    ui.ShowAlert(ApplicationTitle(),
                 RefusedSkinMessage(request.fileName, loaded.failure) + L"\rThe skin in use stays.");
    return true;
}

void RestoreDefaultSkin(SkinSetting setting) {
    setting.skin.RestoreBuiltIn();
    setting.interfaceSkin.clear();
}

bool LoadStoredSkin(TSkin& skin, const std::wstring& interfaceSkin, const std::wstring& settingsKey) {
    if (interfaceSkin.empty())
        return false;
    // A skin that makes the start fail would make every start fail: whatever the loading
    // meets ends here, and the file is refused like any other that cannot be loaded.
    return ProcedureBoundary(L"stored skin", WhenCaught::LogAndReport, false, [&] {
        if (!IsFile(interfaceSkin) || SamePath(RefusedSkin(settingsKey), interfaceSkin))
            return false;
        const SkinLoadResult loaded =
            ProcedureBoundary(L"stored skin file", WhenCaught::Log, SkinLoadResult{SkinFailure::NotASkinFile},
                              [&] { return LoadSkinFile(skin, interfaceSkin); });
        if (loaded)
            return true;
        MarkRefused(settingsKey, interfaceSkin);
        ShowErrorText(RefusedSkinMessage(interfaceSkin, loaded.failure) + L"\rThe built-in skin is used.");
        return false;
    });
}

} // namespace lv
