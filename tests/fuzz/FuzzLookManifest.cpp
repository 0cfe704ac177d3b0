// A look's manifest on its own: the text rules, which the archive reader reaches only
// through a well-formed archive.
#include "FuzzCheck.h"
#include "formats/LookFile.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lv::formats;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ManifestParse parse = ParseLookManifest(text);
    if (!parse.failure.empty()) {
        lvfuzz::Require(parse.lines.empty());
        return 0;
    }
    lvfuzz::Require(parse.lines.size() <= kMaxLookLines);
    // Written again and read back: the same lines, field for field (escaping can make the
    // text longer than a manifest may be).
    const std::string written = LookManifestText(parse.lines);
    if (written.size() > kMaxLookManifestBytes)
        return 0;
    const ManifestParse again = ParseLookManifest(written);
    lvfuzz::Require(again.failure.empty() && again.lines.size() == parse.lines.size());
    for (std::size_t i = 0; i < parse.lines.size(); ++i)
        lvfuzz::Require(again.lines[i].kind == parse.lines[i].kind &&
                        again.lines[i].fields == parse.lines[i].fields);
    for (const LookLine& line : parse.lines)
        for (const std::string& field : line.fields)
            lvfuzz::Require(UnescapeLookField(EscapeLookField(field)) == field);
    return 0;
}
