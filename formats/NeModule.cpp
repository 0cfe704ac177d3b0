#include "formats/ModuleReaders.h"
#include "formats/NeResourceTable.h"

namespace lv::formats {

bool ReadNeModule(const ByteView& file, std::uint64_t headerOffset, ModuleResources& out) {
    auto ne = FindNeHeader(file, headerOffset);
    if (!ne)
        return false;
    ModuleCollector collect(file, out);
    return ForEachNeResource(file, ne->resourceTable, [&](const NeResource& r) {
        collect.Add(r.type, r.id, NeResourceBytes(file, r));
    });
}

} // namespace lv::formats
