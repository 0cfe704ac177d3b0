// The readers of icons, cursors, animated cursors, programs and libraries (both layouts),
// bitmaps and JPEG pictures, each handed a hostile file at the largest size it reads: the
// picture dialog's preview, the readers at their own limits, and the companion library's
// reader of animated cursors, which runs inside the shell.
#include "HostileFiles.h"
#include "ReaderBudget.h"

#include "companion/Animation.h"
#include "controls/picture/PreviewContent.h"
#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/JpegFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using lvbudget::Budget;
using lvbudget::kMiB;

constexpr std::uint64_t kPreviewLimit = lv::formats::kMaxPreviewFileBytes;
// What formats/Preview.h states the preview holds besides the file's bytes.
constexpr std::uint64_t kPreviewWorkingBytes = 160 * kMiB;

struct PreviewCase {
    const char* what;
    const wchar_t* name; // its extension decides how the preview reads it
    std::function<void(const std::wstring&)> write;
    bool actualSize = false;
};

// Whatever the file, the preview holds the file's bytes while it reads them and no more
// than kPreviewWorkingBytes besides (the tiles' pictures and what the readers keep).
TEST(PreviewBudget, HostileFileAtTheSizeLimit) {
    using namespace lvbudget;
    const std::vector<PreviewCase> cases = {
        {"icon file", L"hostile.ico",
         [](const std::wstring& p) { WriteHostileIconFile(p, kPreviewLimit, false); }},
        {"cursor file", L"hostile.cur",
         [](const std::wstring& p) { WriteHostileIconFile(p, kPreviewLimit, true); }},
        {"animated cursor", L"hostile.ani",
         [](const std::wstring& p) { WriteHostileAniFile(p, kPreviewLimit); }},
        {"16-bit library, icon tiles", L"hostile.dll",
         [](const std::wstring& p) { WriteHostileNeFile(p, kPreviewLimit); }},
        {"16-bit library, actual size", L"hostile.dll",
         [](const std::wstring& p) { WriteHostileNeFile(p, kPreviewLimit); }, true},
        {"icon library, icon tiles", L"hostile.icl",
         [](const std::wstring& p) { WriteHostileNeFile(p, kPreviewLimit); }},
        {"icon library, actual size", L"hostile.icl",
         [](const std::wstring& p) { WriteHostileNeFile(p, kPreviewLimit); }, true},
        {"32-bit library, icon tiles", L"hostile.dll",
         [](const std::wstring& p) { WriteHostilePeFile(p, kPreviewLimit); }},
        {"32-bit library, actual size", L"hostile.dll",
         [](const std::wstring& p) { WriteHostilePeFile(p, kPreviewLimit); }, true},
        {"bitmap", L"hostile.bmp",
         [](const std::wstring& p) { WriteHostileBmpFile(p, 4096, 4096, kPreviewLimit); }},
        {"JPEG picture", L"hostile.jpg",
         [](const std::wstring& p) { WriteHostileJpegFile(p, 4096, 4096, kPreviewLimit); }},
    };
    const Budget budget{kPreviewLimit + kPreviewWorkingBytes, 10.0};
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        lvtest::ScratchFolder folder;
        const std::wstring path = folder / c.name;
        c.write(path);
        EXPECT_WITHIN_BUDGET(c.what, budget, lv::LoadPreview(path, c.actualSize, 190));
    }
}

std::vector<std::uint8_t> ReadWhole(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    lv::formats::ReadFileBytes(path, bytes, error);
    return bytes;
}

// The picture readers at their own pixel limit: what they hold is the picture they were
// allowed, whatever else the file claims or lacks (JpegFile.h and BmpFile.h state it).
TEST(PictureBudget, PictureAtThePixelLimit) {
    using namespace lv::formats;
    lvtest::ScratchFolder folder;
    {
        const int side = 8192; // kMaxPicturePixels
        lvbudget::WriteHostileBmpFile(folder / L"big.bmp", side, side, 8 * kMiB + 62);
        const std::vector<std::uint8_t> bytes = ReadWhole(folder / L"big.bmp");
        const Budget budget{kBmpBytesPerPixel * kMaxPicturePixels + 16 * kMiB, 10.0};
        EXPECT_WITHIN_BUDGET("bitmap reader", budget, DecodeBmpFile(bytes));
    }
    {
        // The largest CMYK picture whose coefficients libjpeg's own cap (512 MiB) allows.
        const int side = 8000;
        lvbudget::WriteHostileJpegFile(folder / L"big.jpg", side, side, 4096);
        const std::vector<std::uint8_t> bytes = ReadWhole(folder / L"big.jpg");
        const Budget budget{kJpegBytesPerPixel * kMaxPicturePixels + 16 * kMiB, 10.0};
        EXPECT_WITHIN_BUDGET("JPEG reader", budget, DecodeJpegFile(bytes));
    }
}

// Inside the shell: an animated cursor of the largest size the companion reads, with as
// many frames and steps as it takes, each frame of the largest image it decodes, brought to
// the desktop's icon size.
TEST(CompanionBudget, AnimatedCursorAtTheSizeLimit) {
    lvtest::ScratchFolder folder;
    const std::wstring path = folder / L"hostile.ani";
    lvbudget::WriteHostileAniFile(path, lvcompanion::kMaxAniFileBytes, lvcompanion::kMaxFrameSide,
                                  lvcompanion::kMaxFramesPerFile, lvcompanion::kMaxStepsPerFile);
    // The frames are kept at the icon size; what is read besides them is the file's
    // chunks, none larger than the file.
    const Budget budget{lvcompanion::kMaxAniFileBytes + 16 * kMiB, 10.0};
    // Within every limit of the companion's: it is read, every frame of it.
    EXPECT_WITHIN_BUDGET("companion's animated cursor", budget, {
        if (!lvcompanion::LoadAnimation(path, 32, 32))
            throw std::runtime_error("the animation was not read");
    });
}

} // namespace
