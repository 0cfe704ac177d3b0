// Every reader on every file of the corpus: sound files read as they should, damaged
// ones are refused or read in part, and none makes a reader crash or read outside the
// file (the fuzzers run the same readers under the address sanitizer).
#include "SampleFiles.h"
#include "formats/AniFile.h"
#include "formats/BmpFile.h"
#include "formats/IconFile.h"
#include "formats/IconLibrary.h"
#include "formats/JpegFile.h"
#include "formats/LookFile.h"
#include "formats/ModuleResources.h"
#include "formats/SkinFile.h"

#include <gtest/gtest.h>

#include <map>

using namespace lv::formats;
using namespace lvtest;

namespace {

// What every reader made of a file: the number of images that decoded.
struct Outcome {
    // Zero is not a refusal: the reader took the file, but no entry in it decoded.
    // bad-png-entry.ico is expected to end that way.
    int iconImages = -1; // -1: the reader refused the file
    // Counts frames with at least one image that decodes, not the images themselves, so a frame of
    // three sizes adds one.
    int aniFrames = -1;
    int moduleImages = -1;
    std::string moduleError;
    int libraryImages = -1;
    bool bitmap = false;
    bool jpeg = false;
    int skinPictures = -1; // pictures of a skin file that decode; -1: refused
    int lookFiles = -1;    // files a look carries; -1: refused
};

// Tries each entry by itself, so one that fails lowers the count without ending the loop. The
// comparison adds 1 or 0: three entries with a damaged second give 2.
int DecodedImages(const IconFile& file) {
    int n = 0;
    for (std::size_t i = 0; i < file.entries.size(); ++i)
        n += DecodeIconFileImage(file, i).error == ImageError::None;
    return n;
}

// Hands the same bytes to each reader in turn, whatever the file's kind, because a reader must
// also cope with files that are not its own. A reader that refuses leaves its field at the
// starting value, and the next one still runs.
Outcome ReadWithEveryReader(Bytes bytes) {
    Outcome o;
    if (auto icon = ReadIconFile(bytes))
        o.iconImages = DecodedImages(*icon);
    if (auto ani = ReadAniFile(bytes)) {
        // Set to 0 once the file is accepted, so that a file whose frames fail to decode differs
        // from a refused one at -1. The other counts below start the same way.
        o.aniFrames = 0;
        for (Bytes frame : ani->frames)
            if (auto icon = ReadIconFile(frame))
                o.aniFrames += DecodedImages(*icon) > 0;
    }
    ModuleReadResult module = ReadModuleResources(bytes);
    // Copied before the test of Ok(), so that a refusal's text reaches the expectations that
    // compare it.
    o.moduleError = module.error;
    if (module.Ok()) {
        o.moduleImages = 0;
        for (bool cursors : {false, true})
            for (const ModuleImage& image : ModuleImages(module.resources, cursors))
                o.moduleImages += DecodeIconImage(image.image).error == ImageError::None;
    }
    if (auto library = ReadIconLibrary(bytes, false)) {
        o.libraryImages = 0;
        for (const LibraryImage& image : library->images)
            o.libraryImages += DecodeIconImage(image.image).error == ImageError::None;
    }
    o.bitmap = DecodeBmpFile(bytes).error == ImageError::None;
    o.jpeg = DecodeJpegFile(bytes).error == ImageError::None;
    if (auto skin = ReadSkinFile(bytes)) {
        o.skinPictures = 0;
        for (const SkinPictureEntry& picture : skin->pictures)
            o.skinPictures += DecodeBmpFile(picture.data).error == ImageError::None;
    }
    if (const LookReading look = ReadLookFile(bytes); look.Ok())
        o.lookFiles = static_cast<int>(look.files.size());
    return o;
}

} // namespace

// Runs the readers on each file of the corpus, then compares only the fields the table sets for
// that name. The readers run before the name is looked up, so an unlisted file still goes through
// them.
TEST(Corpus, EveryReaderSurvivesEveryFile) {
    std::vector<std::wstring> files = CorpusFiles();
    // Without this floor, an empty or misplaced corpus folder would give a loop with no turns and
    // a test that passes.
    ASSERT_GE(files.size(), 40u) << "corpus not found at " << Narrow(CorpusPath(L""));
    // What the reader of the file's own kind must make of it: the number of images that
    // decode (-1: the file is refused), or the module reader's error. Damage that leaves
    // part of a file sound gives that part. Files not listed here must only be survived.
    struct Expect {
        // -2 means not compared, since -1 already stands for a refusal that an entry may expect.
        int icon = -2, ani = -2, module = -2, library = -2;
        // These readers give only decoded or not, so 1 and 0 are the expectations and -1 is free
        // to mean not compared. bad-scrambled.jpg uses it: the reader may accept or reject that
        // file, but must return.
        int bitmap = -1, jpeg = -1;
        int skin = -2;
        const char* moduleError = nullptr;
        int look = -2;
    };
    std::map<std::wstring, Expect> expected = {
        {L"good-mixed.ico", {.icon = 3}},
        {L"good-pointer.cur", {.icon = 1}},
        {L"good-walk.ani", {.ani = 2}},
        {L"good-library.icl", {.module = 3, .library = 3}},
        {L"good-program.exe", {.module = 2}},
        {L"good-pe32.dll", {.module = 3}},
        {L"good-pe64.dll", {.module = 3}},
        {L"good-picture.bmp", {.bitmap = 1}},
        {L"good-photo.jpg", {.jpeg = 1}},
        {L"bad-header-cut.ico", {.icon = -1}},
        {L"bad-count-huge.ico", {.icon = -1}},
        {L"bad-offset-past-end.ico", {.icon = 2}},
        {L"bad-size-lies.ico", {.icon = 3}},
        {L"bad-width-huge.ico", {.icon = 2}},
        {L"bad-height-negative.ico", {.icon = 2}},
        {L"bad-palette-count-lies.ico", {.icon = 2}},
        {L"bad-bitcount-7.ico", {.icon = 2}},
        {L"bad-header-size-lies.ico", {.icon = 2}},
        {L"bad-compressed.ico", {.icon = 2}},
        {L"bad-png-entry.ico", {.icon = 0}},
        {L"bad-mask-cut.ico", {.icon = 0}},
        {L"bad-chunk-size-wraps.ani", {.ani = -1}},
        {L"bad-riff-size-huge.ani", {.ani = 2}},
        {L"bad-no-header.ani", {.ani = -1}},
        {L"bad-empty-chunks.ani", {.ani = -1}},
        {L"bad-sequence-out-of-range.ani", {.ani = 1}},
        {L"bad-frame-cut.ani", {.ani = 1}},
        {L"bad-frame-list-size-lies.ani", {.ani = 2}},
        {L"bad-counts-huge.ani", {.ani = 2}},
        {L"bad-header-past-end.exe", {.moduleError = "Invalid image, must be a PE or NE."}},
        {L"bad-not-pe-or-ne.dll", {.moduleError = "Invalid image, must be a PE or NE."}},
        {L"bad-shift-huge.exe", {.moduleError = "Invalid image"}},
        {L"bad-type-count-huge.exe", {.module = 0}},
        {L"bad-resource-past-end.exe", {.module = 1}},
        {L"bad-group-names-missing-icon.exe", {.module = 0}},
        {L"bad-names-past-end.icl", {.library = 0}},
        {L"bad-groups-without-images.icl", {.library = 0}},
        {L"bad-table-past-end.nil", {.library = -1}},
        {L"bad-directory-loop.dll", {.module = 0}},
        {L"bad-entry-counts-huge.dll", {.module = 3}},
        {L"bad-section-past-end.dll", {.moduleError = "Invalid image"}},
        {L"bad-rva-outside-sections.dll", {.moduleError = "Invalid image"}},
        {L"bad-optional-size-lies.dll", {.moduleError = "Invalid image"}},
        {L"bad-section-count-huge.dll", {.moduleError = "Invalid image"}},
        {L"bad-group-counts-huge.dll", {.module = 3960}},
        {L"bad-bits-past-end.bmp", {.bitmap = 0}},
        {L"bad-size-huge.bmp", {.bitmap = 0}},
        {L"bad-run-length.bmp", {.bitmap = 0}},
        {L"bad-palette-count-lies.bmp", {.bitmap = 1}},
        {L"bad-cut.jpg", {.jpeg = 0}},
        {L"bad-header-cut.jpg", {.jpeg = 0}},
        {L"bad-scrambled.jpg", {.jpeg = -1}},
        {L"bad-size-huge.jpg", {.jpeg = 0}},
        {L"good-skin.skn", {.skin = 3}},
        {L"bad-data-past-end.skn", {.skin = -1}},
        {L"bad-count-huge.skn", {.skin = -1}},
        {L"bad-two-descriptions.skn", {.skin = -1}},
        {L"bad-name-empty.skn", {.skin = -1}},
        {L"bad-picture-size-huge.skn", {.skin = 2}},
        {L"bad-cut.skn", {.skin = -1}},
        {L"good-look.lvlook", {.look = 2}},
        {L"bad-entry-outside.lvlook", {.look = -1}},
        {L"bad-checksum.lvlook", {.look = -1}},
        {L"bad-count-huge.lvlook", {.look = -1}},
        {L"bad-cut.lvlook", {.look = -1}},
    };
    for (const std::wstring& name : files) {
        SCOPED_TRACE(Narrow(name));
        std::vector<std::uint8_t> bytes = ReadSample(CorpusPath(name));
        // An assertion rather than an expectation: an empty result ends the whole test here,
        // instead of passing through the readers as empty input.
        ASSERT_FALSE(bytes.empty());
        Outcome o = ReadWithEveryReader(bytes);
        auto found = expected.find(name);
        if (found == expected.end())
            continue;
        const Expect& e = found->second;
        if (e.icon != -2) {
            EXPECT_EQ(e.icon, o.iconImages);
        }
        if (e.ani != -2) {
            EXPECT_EQ(e.ani, o.aniFrames);
        }
        if (e.module != -2) {
            // The reader's error text is printed with a mismatch, which tells a refusal from
            // images that failed to decode.
            EXPECT_EQ(e.module, o.moduleImages) << o.moduleError;
        }
        if (e.moduleError) {
            EXPECT_EQ(e.moduleError, o.moduleError);
        }
        if (e.library != -2) {
            EXPECT_EQ(e.library, o.libraryImages);
        }
        if (e.bitmap != -1) {
            EXPECT_EQ(e.bitmap == 1, o.bitmap);
        }
        if (e.jpeg != -1) {
            EXPECT_EQ(e.jpeg == 1, o.jpeg);
        }
        if (e.skin != -2) {
            EXPECT_EQ(e.skin, o.skinPictures);
        }
        if (e.look != -2) {
            EXPECT_EQ(e.look, o.lookFiles);
        }
    }
}

TEST(Corpus, DamagedFilesAreCutOffCopiesOfSoundOnes) {
    // Every prefix of every sound file: the readers must refuse or read in part, never
    // read past the end. (Under the sanitizers the fuzzers check the same more deeply.)
    for (const std::wstring& name : CorpusFiles()) {
        if (name.rfind(L"good-", 0) != 0)
            continue;
        SCOPED_TRACE(Narrow(name));
        std::vector<std::uint8_t> bytes = ReadSample(CorpusPath(name));
        // Samples at most 64 cut lengths per file; the + 1 keeps the step above zero for files
        // under 64 bytes, which are cut at every length. 1000 bytes give 1000 / 64 + 1 = 16, so
        // the cuts are 0, 16, up to 992.
        std::size_t step = bytes.size() / 64 + 1;
        for (std::size_t size = 0; size < bytes.size(); size += step) {
            // A copy of its own, so that the buffer ends where the cut does: a read past the end
            // then leaves the allocation, which the address sanitizer can report, instead of
            // landing in the rest of the sound file.
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + size);
            // The outcome is dropped: how much of a cut file still decodes is not fixed, only that
            // the readers return.
            ReadWithEveryReader(cut);
        }
    }
}
