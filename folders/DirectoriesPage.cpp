#include "folders/DirectoriesPage.h"

#include "base/ControlIds.h"
#include "folders/FolderIconReaders.h"

namespace lv {

namespace {

constexpr wchar_t kDesktopUpdateNote[] =
    L"In order to change the Icon associated with the selected directory you must be using the Windows "
    L"active "
    L"desktop update feature. You must also have at least \"Win98\",  \"Win95+IE4\", or \"NT4+IE4\".";
constexpr wchar_t kDriveRestartNote[] =
    L"Note: If you change the drive icon you will need to restart your computer before the change takes "
    L"effect.";

} // namespace

void DirectoriesPage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    // The file tree list is a plain list box until the tree control takes its place.
    CreateIconPageFrame(controls, panel, kDirectoriesPage, ControlKind::ListBox, font);
    const ControlSpec specs[] = {
        {.id = ctl::spSkinStdLabel6, .kind = ControlKind::Label, .x = 12, .y = 430, .w = 445, .h = 15},
        {.id = ctl::spSkinStdLabel7,
         .kind = ControlKind::WrapLabel,
         .caption = kDesktopUpdateNote,
         .x = 296,
         .y = 80,
         .w = 172,
         .h = 115},
        {.id = ctl::spSkinStdLabel8,
         .kind = ControlKind::WrapLabel,
         .caption = kDriveRestartNote,
         .x = 296,
         .y = 205,
         .w = 172,
         .h = 85},
    };
    controls.CreateAll(panel, specs, font);
    controls.OnChange(ctl::tspskintreefilelist1, [this] { DirectoriesListClick(); });
}

void DirectoriesPage::StartInFolder(const std::wstring& folder) {
    directory_ = folder;
    if (directory_.empty() || directory_.back() != L'\\')
        directory_ += L'\\';
}

void DirectoriesPage::OpenTreeDownToDirectory() {
    HWND tree = context_.Controls().Get(ctl::tspskintreefilelist1);
    SendMessageW(tree, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < directory_.size(); ++i) {
        if (directory_[i] != L'\\')
            continue;
        std::wstring level = directory_.substr(0, i + 1);
        SendMessageW(tree, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level.c_str()));
    }
}

std::wstring DirectoriesPage::SelectedPath() const {
    HWND list = context_.Controls().Get(ctl::tspskintreefilelist1);
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return {};
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

void DirectoriesPage::SetNoteHeights() {
    context_.Controls().SetHeight(ctl::spSkinStdLabel7, 115);
    context_.Controls().SetHeight(ctl::spSkinStdLabel8, 85);
}

// Browsing, the status line and the folder and drive icons come with the file tree list.
void DirectoriesPage::DirectoriesListClick() {}
void DirectoriesPage::ChangeIconClick() {}
void DirectoriesPage::ExtractIconClick() {
    FolderIconReaders readers;
    ExtractIconOnDirectoriesPage(ExtractIconSetupOf(context_), readers, context_.UI(), SelectedPath(),
                                 directory_);
}
void DirectoriesPage::RestoreDefaultClick() {}
void DirectoriesPage::UndoClick() {}

} // namespace lv
