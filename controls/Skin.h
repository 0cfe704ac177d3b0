// The skin: the list of pictures the program's windows are drawn with, and which of them
// is the tiled background and which the mascot of the message dialogs. The program starts
// with its built-in skin; a skin loaded from a file replaces the whole list at once.
#pragma once

#include "base/Handles.h"
#include "controls/SkinPositions.h"

#include <memory>
#include <string>
#include <vector>

namespace lv {

// A bitmap that several pictures of a skin may share (a skin file's entries may all name
// one picture, which is decoded once): copies share it, and the last one frees it.
class SharedBitmap {
public:
    SharedBitmap() = default;
    SharedBitmap(UniqueBitmap bitmap)
        : bitmap_(bitmap ? std::make_shared<UniqueBitmap>(std::move(bitmap)) : nullptr) {}
    HBITMAP get() const { return bitmap_ ? bitmap_->get() : nullptr; }

private:
    std::shared_ptr<UniqueBitmap> bitmap_;
};

struct SkinPicture {
    std::wstring name; // file name inside the skin, e.g. "background.BMP"
    SharedBitmap bitmap;
};

class TSkin {
public:
    TSkin() = default;
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    // Takes over a whole new picture list and notes its background and mascot positions;
    // a position whose picture the new list lacks stays as it was.
    void ReplaceAll(std::vector<SkinPicture> pictures);
    // The built-in pictures with the default positions (29 and 21).
    void RestoreBuiltIn();

    size_t Count() const { return pictures_.size(); }
    // The picture at a position; null when there is none.
    HBITMAP Picture(int position) const;
    std::wstring PictureName(int position) const;
    int BackgroundPosition() const { return background_; }
    int MascotPosition() const { return mascot_; }
    HBITMAP Background() const { return Picture(background_); }
    HBITMAP Mascot() const { return Picture(mascot_); }

private:
    std::vector<SkinPicture> pictures_;
    int background_ = kDefaultBackgroundPosition;
    int mascot_ = kDefaultMascotPosition;
};

// The 34 pictures of the built-in skin, drawn by the program.
std::vector<SkinPicture> BuiltInSkinPictures();

// The skin the program's windows use; the built-in one until another is loaded.
TSkin& CurrentSkin();

} // namespace lv
