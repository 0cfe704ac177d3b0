#include "formats/ModuleReaders.h"

#include <algorithm>
#include <vector>

namespace lv::formats {

namespace {

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectory = 2;
// The loader refuses more sections than this; a header claiming more is damaged.
constexpr std::uint16_t kMaxSections = 96;

struct Section {
    std::uint32_t address = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawPointer = 0;
};

class PeImage {
public:
    explicit PeImage(const ByteView& file) : file_(file) {}

    bool ReadHeaders(std::uint64_t header) {
        auto sectionCount = file_.U16(header + 6), optionalSize = file_.U16(header + 20);
        if (!optionalSize || *sectionCount > kMaxSections)
            return false;
        std::uint64_t optional = header + 24;
        auto magic = file_.U16(optional);
        if (!magic)
            return false;
        std::uint64_t countAt, directories;
        if (*magic == kPe32Magic) {
            countAt = optional + 92;
            directories = optional + 96;
        } else if (*magic == kPe32PlusMagic) {
            countAt = optional + 108;
            directories = optional + 112;
        } else {
            return false;
        }
        auto dirCount = file_.U32(countAt);
        if (!dirCount || *dirCount <= kResourceDirectory)
            return false;
        std::uint64_t dir = directories + 8ull * kResourceDirectory;
        if (dir + 8 > optional + *optionalSize)
            return false;
        auto rva = file_.U32(dir);
        if (!rva)
            return false;
        resourceRva_ = *rva;
        std::uint64_t table = optional + *optionalSize;
        for (std::uint64_t i = 0; i < *sectionCount; ++i) {
            std::uint64_t at = table + 40 * i;
            if (!file_.Has(at, 40))
                return false;
            sections_.push_back(
                {*file_.U32(at + 12), *file_.U32(at + 8), *file_.U32(at + 16), *file_.U32(at + 20)});
        }
        return resourceRva_ != 0;
    }

    // The bytes from a relative virtual address to the end of its section's raw data,
    // cut at the end of the file.
    Bytes AtRva(std::uint32_t rva) const {
        for (const Section& s : sections_) {
            std::uint64_t span = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
            if (rva < s.address || rva - s.address >= span)
                continue;
            std::uint64_t delta = rva - s.address;
            if (delta >= s.rawSize)
                return {};
            Bytes raw = file_.From(static_cast<std::uint64_t>(s.rawPointer) + delta);
            std::uint64_t left = s.rawSize - delta;
            return raw.first(raw.size() < left ? raw.size() : static_cast<std::size_t>(left));
        }
        return {};
    }

    std::uint32_t ResourceRva() const { return resourceRva_; }

private:
    const ByteView& file_;
    std::vector<Section> sections_;
    std::uint32_t resourceRva_ = 0;
};

struct DirEntry {
    ResourceId id;
    std::uint32_t target = 0; // offset in the resource section
    bool isDirectory = false;
};

// The entries of the directory at `offset` of the resource section. Offsets lead
// anywhere in the section, loops included; callers only ever go three levels deep, and
// read at most `limit` entries.
std::vector<DirEntry> ReadDirectory(const ByteView& rsrc, std::uint32_t offset, std::uint64_t limit = ~0ull) {
    std::vector<DirEntry> entries;
    auto named = rsrc.U16(offset + 12), numbered = rsrc.U16(offset + 14);
    if (!numbered)
        return entries;
    std::uint64_t count = static_cast<std::uint64_t>(*named) + *numbered;
    if (count > limit)
        count = limit;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t at = offset + 16 + 8 * i;
        if (!rsrc.Has(at, 8))
            break;
        std::uint32_t name = *rsrc.U32(at), target = *rsrc.U32(at + 4);
        DirEntry e;
        if (name & 0x80000000u) {
            // The name stays in the file; a longer one than any real name is cut.
            std::uint64_t s = name & 0x7FFFFFFFu;
            auto length = rsrc.U16(s);
            std::uint64_t keep =
                length ? (*length < kMaxResourceNameLength ? *length : kMaxResourceNameLength) : 0;
            Bytes text;
            if (length && rsrc.Has(s + 2, 2ull * *length))
                text = *rsrc.Sub(s + 2, 2 * keep);
            e.id = ResourceId::Name(text, true);
        } else {
            e.id = ResourceId::Number(static_cast<std::uint16_t>(name));
        }
        e.isDirectory = (target & 0x80000000u) != 0;
        e.target = target & 0x7FFFFFFFu;
        entries.push_back(e);
    }
    return entries;
}

} // namespace

bool ReadPeModule(const ByteView& file, std::uint64_t headerOffset, ModuleResources& out) {
    PeImage image(file);
    if (!image.ReadHeaders(headerOffset))
        return false;
    ByteView rsrc(image.AtRva(image.ResourceRva()));
    if (!rsrc.Has(0, 16))
        return false;

    // Each wanted type is walked once, so that a type directory repeating one type
    // cannot multiply the work.
    std::vector<std::uint16_t> done;
    ModuleCollector collect(file, out);
    for (const DirEntry& type : ReadDirectory(rsrc, 0)) {
        if (type.id.named || !type.isDirectory)
            continue;
        std::uint16_t t = type.id.number;
        if (t != kRtGroupIcon && t != kRtGroupCursor && t != kRtIcon && t != kRtCursor)
            continue;
        if (std::find(done.begin(), done.end(), t) != done.end())
            continue;
        done.push_back(t);
        for (const DirEntry& name : ReadDirectory(rsrc, type.target)) {
            if (!name.isDirectory)
                continue;
            // The first language of each resource, as the system's icon extraction takes it.
            std::vector<DirEntry> languages = ReadDirectory(rsrc, name.target, 1);
            if (languages.empty() || languages.front().isDirectory)
                continue;
            std::uint32_t data = languages.front().target;
            auto rva = rsrc.U32(data), size = rsrc.U32(data + 4);
            if (!size)
                continue;
            Bytes bytes = image.AtRva(*rva);
            if (bytes.size() > *size)
                bytes = bytes.first(*size);
            collect.Add(t, name.id, bytes);
        }
    }
    return true;
}

} // namespace lv::formats
