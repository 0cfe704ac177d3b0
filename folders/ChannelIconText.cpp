/*
 * Takes a channel's icon text apart using string operations alone: the address prefix goes first,
 * then the index is split off at the comma.
 */
#include "folders/ChannelIconText.h"

#include "catalogue/IconLocation.h"
#include "formats/Preview.h"

namespace lv {

std::wstring ChannelAddressPart(const std::wstring& iconValue) {
    const std::size_t slashes = iconValue.find(L"//");
    if (slashes != std::wstring::npos)
        return iconValue.substr(slashes + 2);
    return iconValue.empty() ? std::wstring() : iconValue.substr(1);
}

bool IsIconOrCursorFile(const std::wstring& path) {
    const std::wstring extension = formats::UpperExtension(path);
    return !extension.empty() && std::wstring(L".ICO.CUR").find(extension) != std::wstring::npos;
}

ChannelIcon SplitChannelIcon(const std::wstring& iconValue) {
    const std::wstring address = ChannelAddressPart(iconValue);
    const std::size_t comma = address.find(L',');
    if (comma == std::wstring::npos)
        return {address, 0};
    ChannelIcon icon{address.substr(0, comma), 0};
    // Resetting the index makes a failed parse yield 0 whatever the call left there.
    if (!ParseIconIndex(address.substr(comma + 1), icon.index))
        icon.index = 0;
    return icon;
}

} // namespace lv
