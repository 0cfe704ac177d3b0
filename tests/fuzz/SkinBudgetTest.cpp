// Skin files at the largest size a skin may have (formats/SkinFile.md, "Budget"): entries
// that all name one picture of the most pixels allowed, and entries that each carry a
// bitmap header of their own claiming as much over the same pixel bits.
#include "HostileFiles.h"
#include "ReaderBudget.h"

#include "controls/SkinLoading.h"
#include "formats/SkinFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using lv::formats::kMaxSkinFileBytes;
using lv::formats::kMaxSkinPixels;
using lvbudget::kMiB;

TEST(SkinBudget, HostileSkinAtTheSizeLimit) {
    // The largest square picture within the pixel budget.
    const int side = 2896;
    static_assert(2896ull * 2896 <= kMaxSkinPixels);
    struct Case {
        const char* what;
        bool shared;
    } cases[] = {{"1,024 entries naming one picture", true},
                 {"1,024 bitmap headers over the same bits", false}};
    // The file, its pictures as bitmaps and one picture while it is decoded.
    const lvbudget::Budget budget{kMaxSkinFileBytes + 2 * 4 * kMaxSkinPixels + 8 * kMiB, 10.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lvtest::ScratchFolder folder;
        const std::wstring path = folder / L"hostile.skn";
        lvbudget::WriteHostileSkinFile(path, kMaxSkinFileBytes, 1024, side, side, c.shared);
        lv::TSkin skin;
        EXPECT_WITHIN_BUDGET(c.what, budget, lv::LoadSkinFile(skin, path));
    }
}

} // namespace
