/*
 * Turns a client size and a wanted preview width into a box for each dialog control. The preview
 * column is set first, against the right edge, and the lists take the width left over. Both
 * columns are then measured up from the bottom, so extra height goes to the lists and the preview.
 * Nothing is kept between calls.
 */
#include "controls/picture/PictureDialogLayout.h"

#include <algorithm>

namespace lv {

namespace {

constexpr int kGap = 8;
constexpr int kRowHeight = 22;
constexpr int kButtonHeight = 25;
constexpr int kLabelWidth = 74;

} // namespace

Extent ClampPictureDialogSize(Extent wanted, Extent minimum) {
    return Extent{std::max(wanted.width, minimum.width), std::max(wanted.height, minimum.height)};
}

int ClampPreviewWidth(int wanted, int clientWidth) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a client 150 wide would otherwise give 75 against 100.
    return std::clamp(wanted, kPreviewMinimumWidth, std::max(kPreviewMinimumWidth, clientWidth / 2));
}

PictureDialogLayout LayOutPictureDialog(Extent client, int previewWidth) {
    PictureDialogLayout out;
    const int preview = ClampPreviewWidth(previewWidth, client.width);
    const int previewLeft = client.width - kGap - preview;
    const int listsRight = previewLeft - kGap;
    const int listsWidth = listsRight - kGap;

    // Left: the folder line, the two lists side by side, then the file-name and filter rows.
    out.folderLabel = Box{kGap, kGap, listsWidth, 16};
    const int listsTop = out.folderLabel.Bottom() + 4;
    const int filterTop = client.height - kGap - kRowHeight;
    const int fileNameTop = filterTop - 6 - kRowHeight;
    const int listsHeight = std::max(0, fileNameTop - kGap - listsTop);
    // With a client of 550 by 290 and a preview of 190, listsWidth is 336: the folder list gets
    // 131 and the file list the 197 left after the gap.
    const int folderWidth = (listsWidth - kGap) * 2 / 5;
    out.folderList = Box{kGap, listsTop, folderWidth, listsHeight};
    out.fileList =
        Box{out.folderList.Right() + kGap, listsTop, listsRight - out.folderList.Right() - kGap, listsHeight};
    out.fileNameLabel = Box{kGap, fileNameTop + 3, kLabelWidth, 16};
    out.fileName =
        Box{kGap + kLabelWidth + 4, fileNameTop, listsRight - (kGap + kLabelWidth + 4), kRowHeight};
    out.filterLabel = Box{kGap, filterTop + 3, kLabelWidth, 16};
    out.filter = Box{out.fileName.left, filterTop, out.fileName.width, 200};

    // Right: the preview, its status line, the stretch button, then OK and Cancel.
    const int buttonsTop = client.height - kGap - kButtonHeight;
    const int buttonWidth = (preview - kGap) / 2;
    out.ok = Box{previewLeft, buttonsTop, buttonWidth, kButtonHeight};
    // Placed from the right edge, so a pixel lost in the halving widens the gap between the
    // buttons.
    out.cancel = Box{previewLeft + preview - buttonWidth, buttonsTop, buttonWidth, kButtonHeight};
    out.stretch = Box{previewLeft, buttonsTop - 4 - 18, preview, 18};
    // Two lines: a 32-bit image's details run past the first preview width.
    out.status = Box{previewLeft, out.stretch.top - 2 - 28, preview, 28};
    out.preview = Box{previewLeft, kGap, preview, std::max(0, out.status.top - 4 - kGap)};
    return out;
}

} // namespace lv
