// Where the picture dialog's controls go for a client size and a preview width: pure
// arithmetic, so that resizing can be checked without a window.
#pragma once

#include "controls/DialogSizing.h"

namespace lv {

inline constexpr Extent kPictureDialogFirstSize{550, 290};
inline constexpr int kPreviewFirstWidth = 190;
// Smallest client size: room for both lists, the two fields and the preview's tiles.
inline constexpr Extent kPictureDialogMinimum{420, 240};
inline constexpr int kPreviewMinimumWidth = 100;

struct PictureDialogLayout {
    Box folderLabel; // "Look in:" and the current folder
    Box folderList;
    Box fileList;
    Box fileNameLabel;
    Box fileName;
    Box filterLabel;
    Box filter;
    Box preview;
    Box status;
    Box stretch;
    Box ok;
    Box cancel;
};

// The client size the dialog takes: the one asked for, never below the minimum.
Extent ClampPictureDialogSize(Extent wanted, Extent minimum = kPictureDialogMinimum);

// The preview width that fits the client: at least kPreviewMinimumWidth, and leaving the
// lists at least half the client.
int ClampPreviewWidth(int wanted, int clientWidth);

PictureDialogLayout LayOutPictureDialog(Extent client, int previewWidth);

} // namespace lv
