// The user interface of a command-line run that applies a look ("/apply"): nobody is there
// to answer, so what the program would ask or tell is printed instead (base/ConsoleOutput.h).
// A question is answered "Yes": the one the commit may ask (save the changes that need no
// administrator rights) is what the command was started to do. No dialog is shown.
#pragma once

#include "controls/UserInterface.h"

#include <string>
#include <vector>

namespace lv {

class CommandLineUserInterface : public UserInterface {
public:
    int AskUser(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                const std::wstring& second, const std::wstring& third) override;
    void ShowAlert(const std::wstring& caption, const std::wstring& message) override;
    bool ChooseColour(HWND, COLORREF&) override { return false; }
    bool ChooseFont(HWND, LOGFONTW&, COLORREF&) override { return false; }
    bool ChoosePicture(HWND, PictureRequest&) override { return false; }
    bool ChooseOpenFile(HWND, OpenFileRequest&) override { return false; }
};

// A message of the program's dialogs as printed lines: one a line break ("\r"), empty lines
// dropped.
std::vector<std::wstring> MessageLines(const std::wstring& message);

} // namespace lv
