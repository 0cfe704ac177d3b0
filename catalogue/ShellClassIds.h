// Class identifiers of the shell's own desktop items that more than one part of the program
// names. Plain constants, no window code (the theme-file reader and its fuzzer use them).
#pragma once

namespace lv {

inline constexpr wchar_t kRecycleBinClass[] = L"{645FF040-5081-101B-9F08-00AA002F954E}";

} // namespace lv
