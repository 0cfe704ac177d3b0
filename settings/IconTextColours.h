// The colours of the desktop icon captions as the Interface page chooses them and as the
// shell shows them. Pure logic, no window code.
#pragma once

#include <optional>

namespace lv {

// A background of -1 asks the shell for a transparent caption background.
inline constexpr int kTransparentBackground = -1;

struct IconTextColourPair {
    int text = 0;
    int background = 0;
};

// The colour rule: with a transparent background the text colour and -1; otherwise both
// colours when they differ (so black on black, and any colour on itself, sends nothing).
std::optional<IconTextColourPair> IconTextColoursToSend(int text, int background, bool transparent);

// The timer's test: the shell's colours (shellText, shellBack) no longer show the choice.
bool IconTextColoursNeedReapply(int chosenText, int chosenBack, bool transparent, int shellText,
                                int shellBack);

} // namespace lv
