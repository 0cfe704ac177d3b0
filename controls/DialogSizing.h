// How the question and alert dialogs fit themselves to their message: pure arithmetic on
// the design positions of their controls and the measured size of the text block, so the
// rules can be checked without a window.
#pragma once

namespace lv {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const Box&) const = default;
};

struct Extent {
    int width = 0;
    int height = 0;
    bool operator==(const Extent&) const = default;
};

// Design positions of the question dialog (client coordinates).
struct QuestionDesign {
    Box prompt{80, 16, 177, 41};
    Box image{12, 12, 65, 82};
    Box yes{8, 92, 87, 28};
    Box no{100, 92, 87, 28};
    Box cancel{192, 92, 87, 28};
    int xOffset = 8;
    int yOffset = 8;
    int stemSize = 12;
};

struct QuestionLayout {
    Extent client;
    Box prompt;
    Box image;
    Box yes;
    Box no;
    Box cancel;
    bool cancelShown = false;
};

// text: the measuring label's size for the message; picture: the mascot's size (the
// picture control sizes itself to it).
QuestionLayout LayOutQuestion(Extent text, Extent picture, bool thirdButton,
                              const QuestionDesign& design = QuestionDesign{});

struct AlertDesign {
    Box prompt{80, 16, 177, 41};
    Box image{12, 12, 65, 82};
    Box ok{93, 120, 87, 25};
    int xOffset = 8;
    int yOffset = 8;
    int stemSize = 12;
    int minimumPromptWidth = 190;
};

struct AlertLayout {
    Extent client;
    Box prompt;
    Box image;
    Box ok;
    int centreWidth = 0; // the width the OK button is centred on
};

AlertLayout LayOutAlert(Extent text, Extent picture, const AlertDesign& design = AlertDesign{});

} // namespace lv
