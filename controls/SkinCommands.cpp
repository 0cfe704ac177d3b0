/*
 * Changes the skin on request or at start and keeps the stored file name in step with it. LoadSkin
 * goes from a temporary background picture through the dialog to LoadSkinFile. RestoreDefaultSkin
 * resets both skin and name, while LoadStoredSkin only reads the name.
 */
#include "controls/SkinCommands.h"

#include "base/FileUtils.h"
#include "controls/Bitmaps.h"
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

} // namespace

// SkinSetting is passed by value but holds references, so assignments to its members reach the
// caller's skin and name.
bool LoadSkin(UserInterface& ui, HWND owner, SkinSetting setting, const std::wstring& workDir,
              const std::wstring& programFolder) {
    OpenFileRequest request;
    request.title = kSkinDialogTitle;
    request.filter = kSkinDialogFilter;
    request.initialDir = setting.interfaceSkin.empty() ? JoinPath(programFolder, kSkinsFolder)
                                                       : FolderOfPath(setting.interfaceSkin);
    request.backgroundFile = BackgroundFileFor(setting.skin.Background(), workDir);
    if (!ui.ChooseOpenFile(owner, request))
        return false;
    setting.interfaceSkin = request.fileName;
    LoadSkinFile(setting.skin, request.fileName);
    return true;
}

void RestoreDefaultSkin(SkinSetting setting) {
    setting.skin.RestoreBuiltIn();
    setting.interfaceSkin.clear();
}

bool LoadStoredSkin(TSkin& skin, const std::wstring& interfaceSkin) {
    // The checks run left to right: an empty or missing file never reaches the loader.
    return !interfaceSkin.empty() && FileExists(interfaceSkin) && LoadSkinFile(skin, interfaceSkin);
}

} // namespace lv
