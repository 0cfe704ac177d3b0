// Look files: the archive through minizip, every entry checked, the files the manifest
// names unpacked within the look's budget.
#include "FuzzCheck.h"
#include "formats/LookFile.h"

#include <set>
#include <string>

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lv::formats;
    const LookReading look = ReadLookFile(Bytes(data, size));
    if (!look.Ok()) {
        lvfuzz::Require(look.lines.empty() && look.files.empty() && look.skipped.empty());
        return 0;
    }
    lvfuzz::Require(look.version >= 1 && look.version <= kLookVersion);
    lvfuzz::Require(look.lines.size() <= kMaxLookLines);
    std::uint64_t unpacked = 0;
    std::set<std::string> held;
    for (const LookFileEntry& file : look.files) {
        // Each lands in the look's folder, within the budget.
        lvfuzz::Require(IsLookFileName(file.name));
        lvfuzz::Require(held.insert(Lower(file.name)).second);
        lvfuzz::Require(file.bytes.size() <= kMaxLookEntryBytes);
        unpacked += file.bytes.size();
    }
    lvfuzz::Require(unpacked <= kMaxLookUnpackedBytes);
    // Every file a line names is held.
    for (const LookLine& line : look.lines)
        for (const std::string& field : line.fields) {
            const std::string name = LookFileNamed(field);
            if (!name.empty() || field.rfind(kLookFileMacro, 0) == 0)
                lvfuzz::Require(held.count(Lower(name)) == 1);
        }
    // What the reader took, written as the program writes looks, reads back the same.
    const std::string again = WriteLookFile(LookManifestText(look.lines), look.files);
    if (!again.empty()) {
        const LookReading reread =
            ReadLookFile(Bytes(reinterpret_cast<const std::uint8_t*>(again.data()), again.size()));
        lvfuzz::Require(reread.Ok() && reread.lines.size() == look.lines.size() &&
                        reread.files.size() == look.files.size());
    }
    return 0;
}
