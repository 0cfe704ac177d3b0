#include "controls/CommonDialogs.h"

#include "base/SystemLibrary.h"

namespace lv {

namespace {

constexpr wchar_t kCommonDialogsLibrary[] = L"comdlg32.dll";

template <typename Function> Function CommonDialogEntry(const char* name) {
    return SystemLibraryEntry<Function>(kCommonDialogsLibrary, name);
}

} // namespace

BOOL ShowOpenFileNameDialog(OPENFILENAMEW& dialog) {
    static const auto entry = CommonDialogEntry<BOOL(WINAPI*)(OPENFILENAMEW*)>("GetOpenFileNameW");
    // A missing entry gives the same FALSE as a cancelled dialog.
    return entry ? entry(&dialog) : FALSE;
}

BOOL ShowSaveFileNameDialog(OPENFILENAMEW& dialog) {
    static const auto entry = CommonDialogEntry<BOOL(WINAPI*)(OPENFILENAMEW*)>("GetSaveFileNameW");
    return entry ? entry(&dialog) : FALSE;
}

BOOL ShowChooseColorDialog(CHOOSECOLORW& dialog) {
    static const auto entry = CommonDialogEntry<BOOL(WINAPI*)(CHOOSECOLORW*)>("ChooseColorW");
    return entry ? entry(&dialog) : FALSE;
}

BOOL ShowChooseFontDialog(CHOOSEFONTW& dialog) {
    static const auto entry = CommonDialogEntry<BOOL(WINAPI*)(CHOOSEFONTW*)>("ChooseFontW");
    return entry ? entry(&dialog) : FALSE;
}

} // namespace lv
