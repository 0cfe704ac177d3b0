#include "settings/IconTextColours.h"

namespace lv {

std::optional<IconTextColourPair> IconTextColoursToSend(int text, int background, bool transparent) {
    if (transparent)
        return IconTextColourPair{text, kTransparentBackground};
    // Two equal colours would hide the captions; both 0 is also what the shell reports
    // when it cannot tell.
    if (text == background)
        return std::nullopt;
    return IconTextColourPair{text, background};
}

bool IconTextColoursNeedReapply(int chosenText, int chosenBack, bool transparent, int shellText,
                                int shellBack) {
    if (!transparent && chosenText == 0 && chosenBack == 0)
        return false;
    return chosenText != shellText || (!transparent && chosenBack != shellBack);
}

} // namespace lv
