// Skin files loaded into the skin: the two skins that ship with the program, a skin
// without "background.bmp", and files the engine cannot read.
#include "FormatBuilders.h"

#include "controls/Bitmaps.h"
#include "base/Utf8.h"
#include "controls/ErrorReporting.h"
#include "controls/SkinCommands.h"
#include "controls/SkinLoading.h"
#include "formats/SkinFile.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

using lvtest::ByteVector;
using lvtest::MakeBmpFile;
using lvtest::MakeSkinFile;

// Mode "wb" empties an existing file, so a test may write the same name again, and it keeps
// line-feed bytes from being widened. A failed ASSERT_NE leaves only this helper; the calling test
// goes on.
void WriteBytes(const std::wstring& path, const ByteVector& bytes) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::wstring ShippedSkin(const std::wstring& name) {
    return lvtest::BesideTestExe(L"Skins\\" + name);
}

TEST(SkinLoading, ShippedSkinsLoadWithTheirOwnPositions) {
    lv::TSkin skin;
    skin.RestoreBuiltIn();
    // Read before the first load, because the load replaces the picture this pixel comes from.
    const COLORREF builtInTile = lv::BitmapPixel(skin.Background(), 0, 0);

    ASSERT_TRUE(lv::LoadSkinFile(skin, ShippedSkin(L"Harbor.SKN")));
    EXPECT_EQ(skin.Count(), 34u);
    // Harbor has the count and both positions of the built-in skin (34, 29 and 21), so these
    // numbers alone would also hold if nothing had been loaded. The tile's colour below tells the
    // two skins apart.
    EXPECT_EQ(skin.BackgroundPosition(), 29);
    EXPECT_EQ(skin.MascotPosition(), 21);
    for (std::size_t i = 0; i < skin.Count(); ++i)
        EXPECT_NE(skin.Picture(static_cast<int>(i)), nullptr) << i;
    EXPECT_EQ(lv::BitmapSize(skin.Mascot()).cx, 65);
    EXPECT_EQ(lv::BitmapPixel(skin.Mascot(), 0, 0), RGB(255, 0, 255)) << "the transparent ground";
    const COLORREF harborTile = lv::BitmapPixel(skin.Background(), 0, 0);
    EXPECT_NE(harborTile, builtInTile);

    ASSERT_TRUE(lv::LoadSkinFile(skin, ShippedSkin(L"Meadow.SKN")));
    // Loaded over Harbor in the same object: both positions must move, from 29 to 3 and from 21 to
    // 5.
    EXPECT_EQ(skin.BackgroundPosition(), 3);
    EXPECT_EQ(skin.MascotPosition(), 5);
    EXPECT_EQ(lv::BitmapSize(skin.Background()).cx, 64);
    EXPECT_NE(lv::BitmapPixel(skin.Background(), 0, 0), harborTile);
}

TEST(SkinLoading, SkinWithoutABackgroundKeepsThePreviousPosition) {
    lvtest::ScratchFolder folder;
    // Thirty pictures, each one pixel colour of its own; a mascot but no background.
    std::vector<lvtest::SkinEntrySpec> entries;
    // Thirty entries make 29 the last valid position, just enough for the built-in background
    // position to point at a picture of this skin.
    for (int i = 0; i < 30; ++i)
        entries.push_back(
            {i == 2 ? "mascot.bmp" : "p" + std::to_string(i) + ".bmp", 2, MakeBmpFile(8, 8, 24, 10 + i)});
    WriteBytes(folder / L"plain.skn", MakeSkinFile(entries));

    lv::TSkin skin;
    skin.RestoreBuiltIn();
    ASSERT_TRUE(lv::LoadSkinFile(skin, folder / L"plain.skn"));
    EXPECT_EQ(skin.BackgroundPosition(), 29) << "the built-in position, used before";
    EXPECT_EQ(skin.MascotPosition(), 2);
    EXPECT_EQ(skin.PictureName(29), L"p29.bmp") << "the tile is whatever the new skin has there";
    EXPECT_EQ(skin.Background(), skin.Picture(29));

    // After a skin that moved the background to 3, the position 3 stays.
    ASSERT_TRUE(lv::LoadSkinFile(skin, ShippedSkin(L"Meadow.SKN")));
    // The same file now gives another background than above: 3 instead of 29. A position that the
    // file does not settle is carried over from the skin before, so the result depends on the
    // order of loads.
    ASSERT_TRUE(lv::LoadSkinFile(skin, folder / L"plain.skn"));
    EXPECT_EQ(skin.BackgroundPosition(), 3);
    EXPECT_EQ(skin.PictureName(3), L"p3.bmp");
}

TEST(SkinLoading, FilesTheEngineCannotReadLeaveTheSkinAsItWas) {
    lvtest::ScratchFolder folder;
    ByteVector damaged = MakeSkinFile({{"background.bmp", 2, MakeBmpFile(8, 8, 24)}});
    // Cut by a single byte, the file must be refused as a whole although nearly all of it is
    // sound.
    damaged.resize(damaged.size() - 1);
    WriteBytes(folder / L"damaged.skn", damaged);
    WriteBytes(folder / L"text.skn", ByteVector{'[', 'S', 'k', 'i', 'n', ']'});

    lv::TSkin skin;
    skin.RestoreBuiltIn();
    // The handle is kept rather than a pixel: an equal handle afterwards shows that the picture
    // was not even replaced by a copy that looks the same.
    const HBITMAP background = skin.Background();
    // "missing.skn" is never written, so the last round covers a file that cannot be opened.
    for (const wchar_t* name : {L"damaged.skn", L"text.skn", L"missing.skn"}) {
        SCOPED_TRACE(lv::ToUtf8(name));
        EXPECT_FALSE(lv::LoadSkinFile(skin, folder / name));
        EXPECT_EQ(skin.Count(), 34u);
        EXPECT_EQ(skin.Background(), background);
    }
}

TEST(SkinLoading, APictureThatDoesNotDecodeKeepsItsPlace) {
    lvtest::ScratchFolder folder;
    // Two bytes are a bitmap's signature and nothing more, so the first picture cannot be decoded.
    // The load still succeeds and leaves a null picture at 0; dropping the entry would shift the
    // background from 1 to 0 and every later position with it.
    WriteBytes(folder / L"holes.skn", MakeSkinFile({{"broken.bmp", 2, ByteVector{'B', 'M'}},
                                                    {"background.bmp", 2, MakeBmpFile(16, 16, 8)}}));
    lv::TSkin skin;
    ASSERT_TRUE(lv::LoadSkinFile(skin, folder / L"holes.skn"));
    EXPECT_EQ(skin.Count(), 2u);
    EXPECT_EQ(skin.Picture(0), nullptr);
    EXPECT_EQ(skin.BackgroundPosition(), 1);
    EXPECT_EQ(lv::BitmapSize(skin.Background()).cx, 16);
}

TEST(SkinLoading, EntriesNamingOnePictureShareOneBitmap) {
    lvtest::ScratchFolder folder;
    // 64 entries, every one naming the same bytes; the background among them.
    const ByteVector picture = MakeBmpFile(64, 64, 24, 3);
    ByteVector file = MakeSkinFile(std::vector<lvtest::SkinEntrySpec>(64, {"p.bmp", 2, picture}));
    // The position of an entry's bytes stands at offset 8 of its record, lowest byte first: 10 0A
    // 00 would be 0x0A10, or 2576. Three bytes are enough while the position is below 2^24; the
    // loop below writes all four, the top one as 0.
    const std::uint32_t data = file[lvtest::SkinEntryRecord(0) + 8] |
                               file[lvtest::SkinEntryRecord(0) + 9] << 8 |
                               file[lvtest::SkinEntryRecord(0) + 10] << 16;
    for (std::size_t i = 1; i < 64; ++i)
        for (std::size_t b = 0; b < 4; ++b)
            file[lvtest::SkinEntryRecord(i) + 8 + b] = static_cast<std::uint8_t>(data >> (8 * b));
    // The file ends right behind the first picture, so a record that still pointed at bytes of its
    // own further on would reach past the end.
    file.resize(data + picture.size());
    WriteBytes(folder / L"shared.skn", file);

    lv::TSkin skin;
    ASSERT_TRUE(lv::LoadSkinFile(skin, folder / L"shared.skn"));
    ASSERT_EQ(skin.Count(), 64u);
    // A set keeps each handle once, so 64 equal handles leave a size of 1. Sixty-four null
    // pictures would do so too, which is why the handle is also compared with null.
    std::set<HBITMAP> bitmaps;
    for (int i = 0; i < 64; ++i)
        bitmaps.insert(skin.Picture(i));
    EXPECT_EQ(bitmaps.size(), 1u) << "decoded once";
    EXPECT_NE(*bitmaps.begin(), nullptr);
    EXPECT_EQ(lv::BitmapSize(skin.Picture(63)).cx, 64);
}

TEST(SkinLoading, SkinsBeyondTheBudgetAreRefusedAsAWhole) {
    using lv::formats::kMaxSkinFileBytes;
    lvtest::ScratchFolder folder;
    // 2048 x 2048 is half the pixels a skin may have: one such picture, or two, fit.
    const ByteVector half = MakeBmpFile(2048, 2048, 1, 5);
    // One column more adds 2048 pixels: together with the other half that makes 8,390,656, just
    // beyond the budget, though either picture alone would fit.
    const ByteVector halfAndOne = MakeBmpFile(2049, 2048, 1, 6);
    ByteVector padded = MakeSkinFile({{"background.bmp", 2, MakeBmpFile(8, 8, 24)}});
    // A sound little skin followed by zeros up to one byte over the limit. Its single 8 x 8
    // picture is far below the pixel budget, so the size of the file is what gets it refused.
    padded.resize(kMaxSkinFileBytes + 1);
    struct Case {
        const char* what;
        ByteVector file;
        bool loads;
    } cases[] = {
        {"two pictures that together fill the budget", MakeSkinFile({{"a.bmp", 2, half}, {"b.bmp", 2, half}}),
         true},
        {"pictures beyond the budget together", MakeSkinFile({{"a.bmp", 2, half}, {"b.bmp", 2, halfAndOne}}),
         false},
        {"a file larger than a skin may be", padded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(folder / L"skin.skn", c.file);
        // A new skin for each case, so that the pictures of the case that loads do not become the
        // starting point of the next one.
        lv::TSkin skin;
        skin.RestoreBuiltIn();
        const HBITMAP background = skin.Background();
        const lv::SkinLoadResult loaded = lv::LoadSkinFile(skin, folder / L"skin.skn");
        EXPECT_EQ(static_cast<bool>(loaded), c.loads);
        if (c.loads)
            continue;
        EXPECT_EQ(loaded.failure, lv::SkinFailure::TooLarge);
        EXPECT_EQ(skin.Count(), 34u) << "the skin in force stays";
        EXPECT_EQ(skin.Background(), background);
    }
}

} // namespace

namespace {

// Looks at the background file while the dialog would show it.
class BackgroundWatchingUi : public lvtest::ScriptedUserInterface {
public:
    // The file exists only while the dialog is open, so its size has to be taken inside this call;
    // a test that looked after the load would find it deleted. The size is cleared first, so that
    // a file that cannot be read shows as 0 and not as the size from an earlier call. The base
    // class then records the request and gives the queued answer.
    bool ChooseOpenFile(HWND owner, lv::OpenFileRequest& request) override {
        backgroundSize = {0, 0};
        if (HBITMAP picture = static_cast<HBITMAP>(
                LoadImageW(nullptr, request.backgroundFile.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))) {
            backgroundSize = lv::BitmapSize(picture);
            DeleteObject(picture);
        }
        return ScriptedUserInterface::ChooseOpenFile(owner, request);
    }
    SIZE backgroundSize{};
};

// Starts each test with the built-in skin and an empty skin path. Load passes both by way of
// members, so a test reads the outcome from skin_ and interfaceSkin_. Work folder, program folder
// and registry key are scratch ones, which keeps the user's own settings out of it.
class SkinCommandsTest : public testing::Test {
protected:
    SkinCommandsTest() { skin_.RestoreBuiltIn(); }
    bool Load() {
        return lv::LoadSkin(ui_, nullptr, {skin_, interfaceSkin_}, work_.Path(), program_.Path(),
                            registry_.Path());
    }
    // Gives the path of the skin refused at start, or "<absent>" when no such value is stored.
    std::wstring RefusedMark() const {
        return lvtest::GetRegString(HKEY_CURRENT_USER, registry_.Path() + L"\\lumivista",
                                    lv::kRefusedSkinValue);
    }

    lvtest::ScratchRegistry registry_;
    lvtest::ScratchFolder work_;
    lvtest::ScratchFolder program_;
    lv::TSkin skin_;
    std::wstring interfaceSkin_;
    BackgroundWatchingUi ui_;
};

TEST_F(SkinCommandsTest, LoadSkinAsksInTheSkinsFolderWithTheBackgroundBehindTheDialog) {
    ui_.QueueOpenFile(ShippedSkin(L"Meadow.SKN"));
    ASSERT_TRUE(Load());
    auto asked = ui_.RequestsOf(lvtest::ScriptedUserInterface::Kind::OpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].openFile.title, L"Select an Interface Skin");
    EXPECT_EQ(asked[0].openFile.filter, L"Skin files|*.SKN|All files (*.*)|*.*");
    // With no skin path yet, the dialog starts in the Skins folder below the program folder,
    // whether or not that folder exists.
    EXPECT_EQ(asked[0].openFile.initialDir, program_.Path() + L"\\Skins");
    EXPECT_EQ(asked[0].openFile.backgroundFile, work_.Path() + L"\\00000001.bmp");
    EXPECT_EQ(ui_.backgroundSize.cx, 64) << "the built-in tile, written for the dialog";
    EXPECT_EQ(GetFileAttributesW(asked[0].openFile.backgroundFile.c_str()), INVALID_FILE_ATTRIBUTES)
        << "deleted once read";
    EXPECT_EQ(interfaceSkin_, ShippedSkin(L"Meadow.SKN"));
    EXPECT_EQ(skin_.BackgroundPosition(), 3);
    EXPECT_EQ(skin_.MascotPosition(), 5);

    // The next time the dialog opens in the folder of the skin in use.
    ui_.QueueOpenFile(ShippedSkin(L"Harbor.SKN"));
    ASSERT_TRUE(Load());
    EXPECT_EQ(ui_.Requests().back().openFile.initialDir, lvtest::BesideTestExe(L"Skins"));
    EXPECT_EQ(skin_.BackgroundPosition(), 29);
}

TEST_F(SkinCommandsTest, CancelChangesNothingAndAFileThatIsNoSkinIsNamedAndStillRemembered) {
    ui_.QueueCancel(lvtest::ScriptedUserInterface::Kind::OpenFile);
    EXPECT_FALSE(Load());
    EXPECT_TRUE(interfaceSkin_.empty());
    EXPECT_TRUE(ui_.RequestsOf(lvtest::ScriptedUserInterface::Kind::Alert).empty());

    const HBITMAP background = skin_.Background();
    program_.WriteFile(L"notes.txt", "not a skin");
    ui_.QueueOpenFile(program_ / L"notes.txt");
    // The result tells that a file was chosen, not that it was a skin: cancelling gives false, an
    // unreadable choice gives true, and its path is kept while the pictures stay.
    EXPECT_TRUE(Load());
    EXPECT_EQ(interfaceSkin_, program_ / L"notes.txt");
    EXPECT_EQ(skin_.Background(), background);
    const auto alerts = ui_.RequestsOf(lvtest::ScriptedUserInterface::Kind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].message.find(program_ / L"notes.txt"), std::wstring::npos)
        << lv::ToUtf8(alerts[0].message);
    EXPECT_NE(alerts[0].message.find(L"The skin in use stays."), std::wstring::npos);
}

TEST_F(SkinCommandsTest, RestoreDefaultSkinBringsBackTheBuiltInLook) {
    ui_.QueueOpenFile(ShippedSkin(L"Meadow.SKN"));
    ASSERT_TRUE(Load());
    lv::RestoreDefaultSkin({skin_, interfaceSkin_});
    // An empty path stands for the built-in skin; LoadStoredSkin returns false for it and leaves
    // the skin alone.
    EXPECT_TRUE(interfaceSkin_.empty());
    EXPECT_EQ(skin_.Count(), 34u);
    EXPECT_EQ(skin_.BackgroundPosition(), 29);
    EXPECT_EQ(skin_.MascotPosition(), 21);
    EXPECT_EQ(skin_.PictureName(29), L"background.BMP");
}

TEST_F(SkinCommandsTest, StoredSkinIsLoadedAtStartOnlyWhenItsFileExists) {
    // LoadStoredSkin takes no user interface as an argument, so its alerts reach ui_ only while it
    // is installed. It is taken out again before the fixture destroys it.
    lv::InstallUserInterface(&ui_);
    EXPECT_FALSE(lv::LoadStoredSkin(skin_, L"", registry_.Path()));
    EXPECT_FALSE(lv::LoadStoredSkin(skin_, program_ / L"gone.SKN", registry_.Path()));
    EXPECT_EQ(skin_.BackgroundPosition(), 29);
    EXPECT_TRUE(lv::LoadStoredSkin(skin_, ShippedSkin(L"Meadow.SKN"), registry_.Path()));
    EXPECT_EQ(skin_.BackgroundPosition(), 3);
    lv::InstallUserInterface(nullptr);
    EXPECT_TRUE(ui_.RequestsOf(lvtest::ScriptedUserInterface::Kind::Alert).empty())
        << "a missing file is no failure";
    EXPECT_EQ(RefusedMark(), L"<absent>");
}

// A stored skin that fails at start leaves the built-in skin, is named once, and is left
// alone at the next start; loading it again by hand, once it is sound, takes the mark away.
TEST_F(SkinCommandsTest, StoredSkinThatFailsIsReportedOnceAndNotLoadedAgain) {
    using Kind = lvtest::ScriptedUserInterface::Kind;
    const std::wstring stored = program_ / L"huge.SKN";
    {
        // One picture of more pixels than a skin may have.
        ByteVector huge = MakeSkinFile({{"background.bmp", 2, MakeBmpFile(4096, 4096, 1)}});
        // 4096 x 4096 is 16,777,216 pixels, twice the budget, in a single picture.
        WriteBytes(stored, huge);
    }
    lv::InstallUserInterface(&ui_);
    EXPECT_FALSE(lv::LoadStoredSkin(skin_, stored, registry_.Path()));
    EXPECT_EQ(skin_.Count(), 34u) << "the built-in skin stays in force";
    EXPECT_EQ(skin_.BackgroundPosition(), 29);
    auto alerts = ui_.RequestsOf(Kind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].message.find(stored), std::wstring::npos) << lv::ToUtf8(alerts[0].message);
    EXPECT_NE(alerts[0].message.find(L"larger than an interface skin may be"), std::wstring::npos);
    EXPECT_EQ(RefusedMark(), stored);

    // The next start: not loaded, not reported again.
    lv::TSkin next;
    // A second skin object plays the part of the next start; only the registry and the file carry
    // over.
    next.RestoreBuiltIn();
    EXPECT_FALSE(lv::LoadStoredSkin(next, stored, registry_.Path()));
    // The list of requests is never emptied, so a count of 1 means that the second attempt added
    // no alert.
    EXPECT_EQ(ui_.RequestsOf(Kind::Alert).size(), 1u);
    lv::InstallUserInterface(nullptr);

    // The user puts a sound skin there and loads it: the mark goes, and starts use it.
    ASSERT_TRUE(CopyFileW(ShippedSkin(L"Meadow.SKN").c_str(), stored.c_str(), FALSE));
    ui_.QueueOpenFile(stored);
    ASSERT_TRUE(Load());
    EXPECT_EQ(RefusedMark(), L"<absent>");
    EXPECT_TRUE(lv::LoadStoredSkin(next, stored, registry_.Path()));
    EXPECT_EQ(next.BackgroundPosition(), 3);
}

} // namespace
