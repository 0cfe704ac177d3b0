/*
 * Computes the boxes of the question and alert dialogs from the measured text and picture sizes.
 * Both layouts size the balloon around the text, fit balloon and picture to each other, derive the
 * client area from the result, and place the buttons last because they depend on it. No state is
 * kept, so equal input gives equal output.
 */
#include "controls/DialogSizing.h"

#include <algorithm>

namespace lv {

namespace {

// The balloon is never lower than the picture; a taller balloon gets the picture centred
// beside it, 16 pixels lower so that it sits under the stem.
void FitPictureToPrompt(Box& prompt, Box& image) {
    // With a picture 82 high, a balloon of 36 grows to 82 and the picture keeps its design top. A
    // balloon of 136 puts the picture at 68 - 41 + 16 = 43.
    if (prompt.height < image.height)
        prompt.height = image.height;
    else
        image.top = prompt.height / 2 - image.height / 2 + 16;
}

} // namespace

QuestionLayout LayOutQuestion(Extent text, Extent picture, bool thirdButton, const QuestionDesign& design) {
    QuestionLayout out;
    out.prompt = design.prompt;
    out.image = design.image;
    out.image.width = picture.width;
    out.image.height = picture.height;
    out.yes = design.yes;
    out.no = design.no;
    out.cancel = design.cancel;

    out.prompt.width = text.width + 2 * design.xOffset + design.stemSize;
    out.prompt.height = text.height + 2 * design.yOffset;
    FitPictureToPrompt(out.prompt, out.image);

    int width = std::max(out.yes.width + out.no.width + 40, out.prompt.Right() + 40);
    // The 32 pixels are split into 16 above and 16 below the buttons: if the lower part ends at
    // 152, the height is 152 + 28 + 32 = 212 and the buttons start at 168.
    int height = std::max(out.image.Bottom(), out.prompt.Bottom()) + out.yes.height + 32;
    // Three buttons of the default width need 3 * 87 + 2 * 4 = 269 pixels, which this minimum
    // leaves room for.
    width = std::max(300, width);
    out.client = {width, height};

    const int top = height - 16 - out.yes.height;
    out.yes.top = out.no.top = out.cancel.top = top;
    if (thirdButton) {
        out.no.left = width / 2 - out.no.width / 2;
        out.yes.left = out.no.left - out.yes.width - 4;
        out.cancel.left = out.no.Right() + 4;
        out.cancelShown = true;
    } else {
        out.yes.left = width / 2 - out.yes.width - 4;
        out.no.left = width / 2 + 4;
    }
    return out;
}

AlertLayout LayOutAlert(Extent text, Extent picture, const AlertDesign& design) {
    AlertLayout out;
    out.prompt = design.prompt;
    out.image = design.image;
    out.image.width = picture.width;
    out.image.height = picture.height;
    out.ok = design.ok;

    out.prompt.width = std::max(design.minimumPromptWidth, text.width + 2 * design.xOffset + design.stemSize);
    out.prompt.height = text.height + 2 * design.yOffset;
    FitPictureToPrompt(out.prompt, out.image);

    const int width = std::max(out.ok.width + 32, out.prompt.Right() + 40);
    const int bottom = std::max(out.prompt.Bottom(), out.image.Bottom());
    out.client = {width, bottom + out.ok.height + 32};
    out.centreWidth = std::max(out.ok.width + 200, out.image.width + out.prompt.width + 40);

    out.ok.top = bottom + 16;
    // Centred on centreWidth, not on the client width. At the minimum balloon width of 190 with a
    // 65-pixel picture, centreWidth is 295 and the button starts at 147 - 43 = 104.
    out.ok.left = out.centreWidth / 2 - out.ok.width / 2;
    return out;
}

} // namespace lv
