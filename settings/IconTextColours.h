// The colours of the desktop icon captions as the Interface page chooses them and as the
// shell shows them. Pure logic, no window code.
#pragma once

namespace lv {

// The timer's test: the shell's colours (shellText, shellBack) no longer show the choice.
bool IconTextColoursNeedReapply(int chosenText, int chosenBack, bool transparent, int shellText,
                                int shellBack);

} // namespace lv
