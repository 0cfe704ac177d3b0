// The picture a file gets in the file tree list by its extension: one of 29 groups of
// extensions, each with the number of one of the control's own icons.
#pragma once

#include <string>

namespace lv {

// The extension, upper-cased with its dot and cut or padded with dots to four characters,
// looked up in the groups in order; the first group whose text holds it gives the image
// number, none gives 9 (a name without an extension included).
int ImageForFileName(const std::wstring& name);

// The extension in the four-character form the groups are searched with.
std::wstring FourCharacterExtension(const std::wstring& name);

} // namespace lv
