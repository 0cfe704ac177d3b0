// Look files at the largest size a look may have (formats/LookFile.h): every entry over one
// stream that unpacks to 16 MiB, a stream far longer than its entry claims, and a manifest
// of the most lines naming the most entries. The archive is in memory before the reader
// runs (the program reads it whole); the reader adds at most what a look's files may unpack
// to, and one file's growth.
#include "HostileFiles.h"
#include "ReaderBudget.h"

#include "base/FileSystem.h"
#include "formats/LookFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using lv::formats::kMaxLookEntryBytes;
using lv::formats::kMaxLookFileBytes;
using lv::formats::kMaxLookUnpackedBytes;
using lvbudget::HostileLook;
using lvbudget::kMiB;

struct Case {
    const char* what;
    HostileLook kind;
};
constexpr Case kCases[] = {
    {"1,022 files over one stream of 16 MiB", HostileLook::SharedStream},
    {"a gigabyte's stream under a claim of 16 MiB", HostileLook::StreamLongerThanClaimed},
    {"8,191 lines naming 1,022 files", HostileLook::ManifestOfMostLines}};

std::string HostileArchive(const lvtest::ScratchFolder& folder, HostileLook kind) {
    const std::wstring path = folder / L"hostile.lvlook";
    lvbudget::WriteHostileLookFile(path, kMaxLookFileBytes, kind);
    return lv::ReadWholeFile(path).value_or(std::string());
}

lv::formats::Bytes BytesOf(const std::string& archive) {
    return lv::formats::Bytes(reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size());
}

// Each measured in a process of its own, which makes its case (and the ones before it) but
// reads only its own: a reading of an earlier case would raise the process's peak first.
TEST(LookBudget, HostileLookAtTheSizeLimit) {
    // What the files may unpack to, one file growing to its limit, and the inflater's own.
    const lvbudget::Budget budget{kMaxLookUnpackedBytes + 2 * kMaxLookEntryBytes + 8 * kMiB, 10.0};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        lvtest::ScratchFolder folder;
        const std::string archive = HostileArchive(folder, c.kind);
        ASSERT_EQ(archive.size(), kMaxLookFileBytes);
        EXPECT_WITHIN_BUDGET(c.what, budget, lv::formats::ReadLookFile(BytesOf(archive)));
    }
}

// What the reader makes of them: too much in all, damage, or a look it reads.
TEST(LookBudget, HostileLooksAreRefusedOrReadWithinTheLimits) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        lvtest::ScratchFolder folder;
        const std::string archive = HostileArchive(folder, c.kind);
        const lv::formats::LookReading look = lv::formats::ReadLookFile(BytesOf(archive));
        switch (c.kind) {
        case HostileLook::SharedStream:
            EXPECT_NE(look.failure.find("larger than a look's may be in all"), std::string::npos)
                << look.failure;
            break;
        case HostileLook::StreamLongerThanClaimed:
            EXPECT_NE(look.failure.find("damaged"), std::string::npos) << look.failure;
            break;
        case HostileLook::ManifestOfMostLines:
            EXPECT_TRUE(look.Ok()) << look.failure;
            EXPECT_EQ(look.files.size(), 1022u);
            EXPECT_EQ(look.skipped.size(), 1u) << "the padding";
            break;
        }
    }
}

} // namespace
