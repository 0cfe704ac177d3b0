// The common base of the line, shape and image controls: they paint with the program's
// palette selected, so that on 256-colour displays their colours land on its entries.
#pragma once

#include "controls/ControlWindow.h"
#include "controls/ProgramPalette.h"

namespace lv {

class GraphicControl : public ControlWindow {
public:
    void Paint(HDC dc, const RECT& client) final {
        PaletteInDc palette(dc, ProgramPalette());
        Draw(dc, client, ScreenColourMapper());
    }

protected:
    virtual void Draw(HDC dc, const RECT& client, const ColourMapper& mapper) = 0;
};

} // namespace lv
