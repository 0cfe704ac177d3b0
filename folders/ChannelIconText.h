// The text rules of a channel's icon: the "file://" address a channel's "Desktop.Ini"
// names its icon by, and which sources count as icon or cursor files. No file access.
#pragma once

#include <string>

namespace lv {

inline constexpr wchar_t kFileAddressPrefix[] = L"file://";

// The text after the first "//"; without "//", the text without its first character.
std::wstring ChannelAddressPart(const std::wstring& iconValue);

// The source's extension, upper-cased with its dot, occurs within ".ICO.CUR". A name
// without an extension is not one.
bool IsIconOrCursorFile(const std::wstring& path);

struct ChannelIcon {
    std::wstring file;
    int index = 0;
};

// The address part split at its first ",": the file before it and the number after it (0
// when that is no number); without a comma the whole part with index 0.
ChannelIcon SplitChannelIcon(const std::wstring& iconValue);

} // namespace lv
