/*
 * Drives the program from the test's own process by sending window messages to its controls and
 * answering its dialogs. Messages whose handler finishes by itself are sent, so their effect can
 * be checked as soon as the call returns; those that open or close a dialog or window are posted,
 * and their effect has to be waited for. A dialog is therefore handled in two steps: a posted
 * click opens it, then an Answer or Cancel function finds it by window class and posts the reply.
 * The remaining helpers read back stored values and list view styles, or clean up registry keys.
 */
#include "SettingsProgram.h"

#include <commctrl.h>
#include <dlgs.h>

namespace lvtest {

namespace {

// The system's common dialogs have this class; the program's own dialogs have their own.
constexpr wchar_t kCommonDialogClass[] = L"#32770";
constexpr DWORD kDialogWait = 20000;

} // namespace

void SettingsProgramTest::InstallWithShellLibrary() {
    // The installation comes first, then the real library is copied over whatever it left under
    // that name (FALSE lets CopyFileW overwrite). A failed ASSERT leaves just this helper, not the
    // test that called it.
    Install(false);
    const std::wstring bin = TestBinaryFolder();
    ASSERT_TRUE(CopyFileW((bin + L"\\LVStartBtn.dll").c_str(), (folder_ / L"LVStartBtn.DLL").c_str(), FALSE));
}

HWND SettingsProgramTest::StartOnPage(ProgramRun& run, int page) {
    // The window can be null, so callers assert on the result before using it.
    HWND main = StartShown(run);
    if (main)
        SelectPage(main, page);
    return main;
}

bool SettingsProgramTest::Checked(HWND main, int id) {
    return SendMessageW(Control(main, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SettingsProgramTest::Click(HWND main, int id) {
    HWND control = Control(main, id);
    ASSERT_NE(control, nullptr) << id;
    SendMessageW(control, BM_CLICK, 0, 0);
}

void SettingsProgramTest::Press(HWND main, int id) {
    HWND control = Control(main, id);
    ASSERT_NE(control, nullptr) << id;
    // A sent click would return only after the modal dialog closed, and this thread is the one
    // that has to answer that dialog.
    PostMessageW(control, BM_CLICK, 0, 0);
}

void SettingsProgramTest::Type(HWND main, int id, const std::wstring& text) {
    HWND field = Control(main, id);
    ASSERT_NE(field, nullptr) << id;
    // Both ends lie past a shorter text, so the selection collapses to a caret at its end and the
    // characters are appended: "G" followed by "o" gives "Go".
    SendMessageW(field, EM_SETSEL, 0x7fff, 0x7fff);
    // Every character is sent, so the field has handled one, notifications included, before the
    // next arrives.
    for (wchar_t c : text)
        SendMessageW(field, WM_CHAR, c, 0);
}

void SettingsProgramTest::ReplaceText(HWND main, int id, const std::wstring& text) {
    HWND field = Control(main, id);
    ASSERT_NE(field, nullptr) << id;
    SendMessageW(field, EM_SETSEL, 0, -1);
    // The system carries the string of this standard edit message across the process boundary; a
    // private message would pass a bare pointer that means nothing in the other process.
    SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void SettingsProgramTest::MoveSlider(HWND main, int id, int position) {
    HWND slider = Control(main, id);
    ASSERT_NE(slider, nullptr) << id;
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    // TBM_SETPOS moves the thumb without telling the parent, so the scroll message is sent by
    // hand. The position travels in the high word and must fit in 16 bits.
    SendMessageW(main, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
}

void SettingsProgramTest::ChooseAndCloseUp(HWND main, int id, int item) {
    HWND list = Control(main, id);
    ASSERT_NE(list, nullptr) << id;
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // CB_SETCURSEL raises no notification either, so both are sent by hand, after the selection is
    // set, so that a handler asking the list finds the new item.
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, CBN_CLOSEUP), reinterpret_cast<LPARAM>(list));
}

void SettingsProgramTest::CloseAnswering(ProgramRun& run, HWND main, bool save) {
    // Posted, because the closing question would otherwise keep this call from returning to answer
    // it.
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(AnswerQuestion(run, save)) << "no question at closing";
    // Starts at 1 so that an exit code that was never filled in cannot pass for success.
    DWORD code = 1;
    EXPECT_TRUE(run.WaitExit(program::kStartTimeout, &code));
    EXPECT_EQ(code, 0u);
}

std::wstring SettingsProgramTest::Stored(const std::wstring& name) {
    // The tests expect "<absent>" for a value that is not there, which keeps it apart from one
    // stored empty.
    return GetRegString(HKEY_CURRENT_USER, program::kSection, name);
}

bool AnswerColourDialog(ProgramRun& run, COLORREF colour) {
    HWND dialog = run.WaitWindow(kCommonDialogClass, kDialogWait, true);
    if (!dialog)
        return false;
    // A wrong title is recorded but the dialog is still answered, so the program is not left
    // waiting in it.
    EXPECT_EQ(WindowText(dialog), L"Set color");
    // The red, green and blue fields of the dialog's full form.
    const std::pair<int, int> fields[] = {
        {706, GetRValue(colour)}, {707, GetGValue(colour)}, {708, GetBValue(colour)}};
    for (auto [id, value] : fields)
        SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
    // True means that "OK" has been posted, not that the program has acted on it; callers poll for
    // the result.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

bool CancelColourDialog(ProgramRun& run) {
    HWND dialog = run.WaitWindow(kCommonDialogClass, kDialogWait, true);
    if (!dialog)
        return false;
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
}

bool AnswerFontDialog(ProgramRun& run, const std::wstring& face, const std::wstring& style,
                      const std::wstring& size, std::wstring* chosenFace) {
    HWND dialog = run.WaitWindow(kCommonDialogClass, kDialogWait, true);
    if (!dialog)
        return false;
    EXPECT_EQ(WindowText(dialog), L"Font");
    auto choose = [&](int id, const std::wstring& text) {
        HWND combo = GetDlgItem(dialog, id);
        // Empty text takes the first item; otherwise the search runs from the top of the list for
        // a whole match, ignoring case.
        LRESULT item =
            text.empty() ? 0 : SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
        EXPECT_NE(item, CB_ERR) << "no item " << testing::PrintToString(text);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        // The dialog learns of the new selection from this message, since CB_SETCURSEL does not
        // notify it.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        wchar_t chosen[LF_FACESIZE * 2] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(chosen));
        return std::wstring(chosen);
    };
    // The face goes first because the font dialog refills its styles and sizes for the face
    // chosen.
    std::wstring chosen = choose(cmb1, face);
    if (chosenFace)
        *chosenFace = chosen;
    choose(cmb2, style);
    choose(cmb3, size);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

bool AnswerPictureDialog(ProgramRun& run, const std::wstring& path, std::wstring* title) {
    HWND dialog = run.WaitWindow(L"TOpenPictureDialog", kDialogWait, true);
    if (!dialog)
        return false;
    // Read before "OK" is posted, while the dialog still exists.
    if (title)
        *title = WindowText(dialog);
    // The dialog's file name field (TOpenPictureDialog::kFileNameId).
    SetDlgItemTextW(dialog, 105, path.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

bool AnswerQuestion(ProgramRun& run, bool yes, std::wstring* message, DWORD wait) {
    HWND question = run.WaitWindow(L"TAskUserDialog", wait, true);
    if (!question)
        return false;
    if (message)
        *message = DialogMessage(question);
    // The low word carries the button's identifier, as in the message a real button click
    // produces.
    PostMessageW(question, WM_COMMAND, yes ? IDYES : IDNO, 0);
    return true;
}

bool AcknowledgeAlert(ProgramRun& run, std::wstring* message) {
    HWND alert = run.WaitWindow(L"TAlertDialog", kDialogWait, true);
    if (!alert)
        return false;
    if (message)
        *message = DialogMessage(alert);
    PostMessageW(alert, WM_COMMAND, IDOK, 0);
    // The alert dialog lives for the whole run: wait until it is put away.
    Eventually([&] { return !IsWindowVisible(alert); });
    return true;
}

// Opens the key or creates it, and the disposition tells which. If the call fails, created_ stays
// false and the destructor touches nothing.
KeyForTest::KeyForTest(HKEY root, std::wstring path) : root_(root), path_(std::move(path)) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &key, &disposition) !=
        ERROR_SUCCESS)
        return;
    created_ = disposition == REG_CREATED_NEW_KEY;
    // The destructor works from root and path, so no handle is kept open.
    RegCloseKey(key);
}

KeyForTest::~KeyForTest() {
    if (!created_)
        return;
    RegDeleteTreeW(root_, path_.c_str());
    RegDeleteKeyW(root_, path_.c_str());
}

LONG_PTR ListViewStyle(const StandinShell& shell) {
    return GetWindowLongPtrW(shell.ListView(), GWL_STYLE);
}

// The message carries no pointers, so it works on a list view of another process.
DWORD ListViewExtendedStyle(const StandinShell& shell) {
    return static_cast<DWORD>(SendMessageW(shell.ListView(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

} // namespace lvtest
