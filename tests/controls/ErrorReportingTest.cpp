/*
 * Checks the way from an error to what the user reads: a number becomes a text, an exception
 * becomes a text, and that text is shown as an alert. Exceptions are thrown and captured on the
 * spot, then handed over as exception pointers, much as a handler would pass on what it caught. No
 * real dialog opens; a scripted user interface is installed first, records the requests and
 * supplies the answers. The yes/no question is tested through the same script, passed in directly.
 */
#include "base/RegIniFile.h"
#include "controls/ErrorReporting.h"
#include "controls/ErrorText.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using lvtest::ScriptedUserInterface;

// Besides the known codes the table holds their neighbours: -1, 7, 163 and 10000 fall through to
// "Unknown Error #" with the number appended. Some codes share a text, 19 with 150 and 101 with
// 112, and 0 stands for no error and gives an empty text.
TEST(IOErrorText, GivesTheTextOfEveryCode) {
    const struct {
        int code;
        const wchar_t* text;
    } cases[] = {
        {0, L""},
        {1, L"Invalid DOS function!"},
        {2, L"File not found!"},
        {3, L"Invalid filename or directory!"},
        {4, L"Too many files open!"},
        {5,
         L"Access denied! The file is set to Read Only, is currently in use by another\r\napplication or the "
         L"disk has been write protected."},
        {6, L"Invalid file handle!"},
        {7, L"Unknown Error #7"},
        {8, L"Not enough memory!"},
        {12, L"Invalid file access code!"},
        {15, L"Invalid drive!"},
        {16, L"Cannot remove current directory."},
        {19, L"Disk is write protected!"},
        {150, L"Disk is write protected!"},
        {30,
         L"The disk that you are currently trying to use contains an error.\r\nThis is usually caused by bad "
         L"sectors on the disk itself."},
        {31, L"Disk is unformatted."},
        {32, L"File is currently being used by the system."},
        {100, L"Disk read error! File may be damaged."},
        {101, L"The disk is full! Please insert another disk and try again."},
        {112, L"The disk is full! Please insert another disk and try again."},
        {106, L"Invalid file format!"},
        {152, L"The drive is empty! Please insert~a diskette and try again."},
        {154, L"CRC error in data!"},
        {156, L"Disk seek error!"},
        {157, L"Unknown media type!"},
        {158, L"Sector not found!"},
        {159, L"The printer is out of paper!"},
        {160, L"Device write fault!"},
        {161, L"Device read fault!"},
        {162, L"Hardware failure!"},
        {10001, L"Unable to create temporary file! Check\rdirectory settings under Preferences in\rthe "
                L"Options menu."},
        {-1, L"Unknown Error #-1"},
        {163, L"Unknown Error #163"},
        {10000, L"Unknown Error #10000"},
    };
    for (const auto& c : cases) {
        // The checks below don't stop the loop, so the trace tells which code a failure belongs
        // to.
        SCOPED_TRACE(c.code);
        // Wrapping the literal in a wstring makes this a comparison of characters, not of
        // pointers.
        EXPECT_EQ(std::wstring(c.text), lv::IOErrorText(c.code));
    }
}

// Runs the thrower and returns what it threw, whatever its type; the exception_ptr keeps that
// exception alive after the catch block ends. A thrower that returns normally gives nullptr, which
// ErrorText treats as no error.
std::exception_ptr Caught(auto thrower) {
    try {
        thrower();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// An error with a fixed text gives that text, while others give their own message. The bytes C3 A9
// in the runtime_error are the UTF-8 form of U+00E9, so the narrow message must be decoded as
// UTF-8 and not widened byte by byte. A null pointer gives an empty text.
TEST(ErrorText, TurnsEachKindOfErrorIntoItsMessage) {
    const struct {
        const char* name;
        std::exception_ptr error;
        std::wstring text;
    } cases[] = {
        {"file error", Caught([] { throw lv::InOutError(2); }), L"File not found!"},
        {"file error without a message", Caught([] { throw lv::InOutError(0); }), L""},
        {"out of memory", Caught([] { throw std::bad_alloc(); }),
         L"There is not enough memory to complete\rthe requested operation! Try closing\runused applications "
         L"or "
         L"reconfiguring\rWindows to free additional memory."},
        {"invalid pointer", Caught([] { throw lv::InvalidPointerError(); }),
         L"Unable to release allocated memory! Memory\rmay have been corrupted by another application."},
        {"registry", Caught([] { throw lv::RegistryError(L"Invalid registry data type"); }),
         L"Invalid registry data type"},
        {"any other", Caught([] { throw std::runtime_error("Something went wrong \xC3\xA9"); }),
         L"Something went wrong \u00e9"},
        {"none", nullptr, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, lv::ErrorText(c.error));
    }
}

// Notes the pointer shown while the alert is up.
class PointerWatchingUi : public ScriptedUserInterface {
public:
    void ShowAlert(const std::wstring& caption, const std::wstring& message) override {
        // The pointer has to be read here, inside the call: by the time ReportError returns, the
        // previous one is back.
        pointerDuringAlert = GetCursor();
        ScriptedUserInterface::ShowAlert(caption, message);
    }
    HCURSOR pointerDuringAlert = nullptr;
};

TEST(ReportError, ShowsTheMessageUnderTheTitleFromStartWithTheArrowPointer) {
    PointerWatchingUi ui;
    lvtest::InstalledScript installed(ui);
    lv::RememberApplicationTitle(L"Lumivista");
    const HCURSOR hourglass = LoadCursorW(nullptr, IDC_WAIT);
    // SetCursor returns the pointer it replaces; it is put back at the end so that this test
    // leaves no hourglass behind.
    const HCURSOR before = SetCursor(hourglass);

    lv::ReportError(Caught([] { throw lv::InOutError(101); }));

    EXPECT_EQ(hourglass, GetCursor()) << "the waiting pointer comes back after the message";
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), ui.pointerDuringAlert);
    // An ASSERT, because the next lines index the first request and must not run on an empty list.
    ASSERT_EQ(1u, ui.Requests().size());
    EXPECT_EQ(ScriptedUserInterface::Kind::Alert, ui.Requests()[0].kind);
    EXPECT_EQ(L"Lumivista", ui.Requests()[0].caption);
    EXPECT_EQ(L"The disk is full! Please insert another disk and try again.", ui.Requests()[0].message);
    SetCursor(before);
}

// Two ways to an empty text, error code 0 and no exception at all; neither may bring up a blank
// alert.
TEST(ReportError, ShowsNothingForAnEmptyText) {
    ScriptedUserInterface ui;
    lvtest::InstalledScript installed(ui);
    lv::ReportError(Caught([] { throw lv::InOutError(0); }));
    lv::ReportError(nullptr);
    EXPECT_TRUE(ui.Requests().empty());
}

TEST(AskYesNo, AsksWithYesAndNoAndNoThirdButton) {
    const struct {
        const char* name;
        bool queue;
        int answer;
        bool expected;
    } cases[] = {
        {"yes", true, 6, true},
        {"no", true, 7, false},
        {"cancel", true, 2, false},
        {"dialog failed", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each row, so the single request counted below is this row's own and no
        // answer is left over from the row before.
        ScriptedUserInterface ui;
        // With nothing queued the script answers as it does for a dialog that failed. AskYesNo
        // must take that as no, just like 7 and 2; 6 is the one answer that counts as yes.
        if (c.queue)
            ui.QueueAnswer(c.answer);
        EXPECT_EQ(c.expected, lv::AskYesNo(ui, L"", L"Save the changes?"));
        ASSERT_EQ(1u, ui.Requests().size());
        const auto& asked = ui.Requests()[0];
        EXPECT_EQ(L"", asked.caption);
        EXPECT_EQ(L"Save the changes?", asked.message);
        EXPECT_EQ(L"Yes", asked.first);
        EXPECT_EQ(L"No", asked.second);
        EXPECT_EQ(L"", asked.third);
    }
}

} // namespace
