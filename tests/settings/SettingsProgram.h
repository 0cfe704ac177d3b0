// The real program driven on its settings pages as a user would: controls clicked and typed
// into from another process, the program's own dialogs and the system's colour and font
// dialogs answered from outside, and what the stand-in shell shows read back.
#pragma once

#include "ProgramFixture.h"
#include "StandinShell.h"

#include <string>

namespace lvtest {

class SettingsProgramTest : public ProgramTest {
protected:
    // lumivista.exe with the recording stand-in of the companion library (its calls are in
    // CompanionCalls()), or with the real one, which acts on the stand-in shell.
    void InstallRecording() { Install(true); }
    void InstallWithShellLibrary();

    // Waits for the main window (see StartShown) and shows the page; null without a window.
    HWND StartOnPage(ProgramRun& run, int page);

    static HWND Control(HWND main, int id) { return ControlById(main, id); }
    static bool Checked(HWND main, int id);
    // A click that returns when the program has handled it.
    static void Click(HWND main, int id);
    // A click on a button that opens a modal dialog: returns at once.
    static void Press(HWND main, int id);
    // Keystrokes into an edit field, one character at a time.
    static void Type(HWND main, int id, const std::wstring& text);
    // The field's text replaced as by selecting all and typing (one change).
    static void ReplaceText(HWND main, int id, const std::wstring& text);
    // The slider moved to a position, as dragging it does.
    static void MoveSlider(HWND main, int id, int position);
    // A drop-down list's item chosen, then the list closed (close-up).
    static void ChooseAndCloseUp(HWND main, int id, int item);

    // Closes the window and answers the closing question (which must come).
    void CloseAnswering(ProgramRun& run, HWND main, bool save);

    // A value of the program's settings store.
    static std::wstring Stored(const std::wstring& name);
};

// The dialogs the program opens, answered from outside; false when none came.
// The system's colour dialog ("Set color"): the colour typed into its fields, then "OK".
bool AnswerColourDialog(ProgramRun& run, COLORREF colour);
bool CancelColourDialog(ProgramRun& run);
// The system's font dialog: a face, a style as the dialog names it ("Bold Italic") and a
// size chosen, then "OK". The face chosen comes back (the first listed when face is empty).
bool AnswerFontDialog(ProgramRun& run, const std::wstring& face, const std::wstring& style,
                      const std::wstring& size, std::wstring* chosenFace);
// The picture dialog: the file's full path typed as the file name, then "OK".
bool AnswerPictureDialog(ProgramRun& run, const std::wstring& path, std::wstring* title = nullptr);
// The question dialog: "Yes" or "No"; its message comes back.
bool AnswerQuestion(ProgramRun& run, bool yes, std::wstring* message = nullptr, DWORD wait = 20000);
// The alert dialog: "OK"; its message comes back.
bool AcknowledgeAlert(ProgramRun& run, std::wstring* message = nullptr);

// Polls until pred holds or about five seconds pass, handling this thread's messages.
template <typename Pred> bool Eventually(Pred pred) {
    for (int i = 0; i < 100; ++i) {
        if (pred())
            return true;
        Pump(50);
    }
    return pred();
}

// A registry key made for one test when it is missing, and removed (with all it holds)
// when the object goes; a key that was there already is left as the test leaves it.
class KeyForTest {
public:
    KeyForTest(HKEY root, std::wstring path);
    KeyForTest(const KeyForTest&) = delete;
    KeyForTest& operator=(const KeyForTest&) = delete;
    ~KeyForTest();

private:
    HKEY root_;
    std::wstring path_;
    bool created_ = false;
};

// The desktop's list view of the stand-in shell: style, extended style, colours.
LONG_PTR ListViewStyle(const StandinShell& shell);
DWORD ListViewExtendedStyle(const StandinShell& shell);

} // namespace lvtest
