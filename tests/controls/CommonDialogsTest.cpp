// The system's common dialogs, which the program loads only when first asked for: each
// opens for real and ends with its own Cancel button, pressed from a second thread.
#include "support/DialogDriver.h"

#include "controls/CommonDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace lvtest;

struct DialogCase {
    const char* name;
    std::function<int()> show;
};

// Like its two neighbours, it keeps every buffer the dialog points to on its own stack or heap,
// alive until the modal call returns.
int ShowOpenFile() {
    // The name buffer must start with a null character, or the dialog takes its content as the
    // initial file name.
    std::vector<wchar_t> file(MAX_PATH, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    // The filter list ends with two nulls: the one written here and the literal's own.
    dialog.lpstrFilter = L"All files\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    return lv::ShowOpenFileNameDialog(dialog);
}

int ShowColour() {
    // The colour dialog requires room for exactly 16 custom colours.
    COLORREF custom[16] = {};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpCustColors = custom;
    return lv::ShowChooseColorDialog(dialog);
}

int ShowFont() {
    LOGFONTW font{};
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpLogFont = &font;
    // Without a flag naming a font source the dialog fails instead of opening.
    dialog.Flags = CF_SCREENFONTS;
    return lv::ShowChooseFontDialog(dialog);
}

TEST(CommonDialogs, EachOpensFromTheSystemLibraryAndCancels) {
    const DialogCase cases[] = {
        {"open file", ShowOpenFile},
        {"colour", ShowColour},
        {"font", ShowFont},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiThread ui(c.show);
        // All three dialogs have the system's standard dialog class, so each must be finished
        // before the next starts.
        HWND dialog = WaitForWindow(L"#32770");
        // EXPECT, not ASSERT, so Finish below is still reached. It also tells a cancel from a
        // failed start, since both return FALSE.
        EXPECT_NE(dialog, nullptr) << "the dialog opened";
        if (dialog)
            Click(dialog, IDCANCEL);
        EXPECT_EQ(ui.Finish(), FALSE) << "a cancelled dialog returns FALSE";
    }
}

} // namespace
