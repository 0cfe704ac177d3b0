// The small pictures of the message dialogs' answer buttons, drawn by the program once and
// kept for its whole run.
#pragma once

#include <windows.h>

namespace lv {

enum class ButtonGlyph { Yes, No, Cancel, Ok };

// Never null while GDI works; owned by the program, do not delete.
HBITMAP ButtonGlyphBitmap(ButtonGlyph glyph);

} // namespace lv
