#include "settings/IconTextColours.h"

namespace lv {

bool IconTextColoursNeedReapply(int chosenText, int chosenBack, bool transparent, int shellText,
                                int shellBack) {
    if (!transparent && chosenText == 0 && chosenBack == 0)
        return false;
    return chosenText != shellText || (!transparent && chosenBack != shellBack);
}

} // namespace lv
