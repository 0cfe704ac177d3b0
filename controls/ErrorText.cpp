/*
 * Turns a caught exception into the text shown to the user. ErrorText rethrows the exception to
 * find its type, and I/O errors go on to IOErrorText, which looks their code up in a fixed table.
 * An empty result means there is nothing to show, and ReportError relies on that.
 */
#include "controls/ErrorText.h"

#include "base/RegIniFile.h"
#include "base/Utf8.h"

#include <windows.h>

#include <new>

namespace lv {

namespace {

// One row of the table. Rows are found by comparing codes, so their order is free, but a repeated
// code would hide the later row. Different codes may share a text, as 19 and 150 do.
struct CodeText {
    int code;
    const wchar_t* text;
};

// Texts exactly as the user sees them; "\r" breaks a line in the alert balloon. The "~"
// of 152 belongs to the text.
constexpr CodeText kIoTexts[] = {
    {1, L"Invalid DOS function!"},
    {2, L"File not found!"},
    {3, L"Invalid filename or directory!"},
    {4, L"Too many files open!"},
    {5, L"Access denied! The file is set to Read Only, is currently in use by another\r\n"
        L"application or the disk has been write protected."},
    {6, L"Invalid file handle!"},
    {8, L"Not enough memory!"},
    {12, L"Invalid file access code!"},
    {15, L"Invalid drive!"},
    {16, L"Cannot remove current directory."},
    {19, L"Disk is write protected!"},
    {150, L"Disk is write protected!"},
    {30, L"The disk that you are currently trying to use contains an error.\r\n"
         L"This is usually caused by bad sectors on the disk itself."},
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
    {10001, L"Unable to create temporary file! Check\rdirectory settings under Preferences in\r"
            L"the Options menu."},
};

constexpr const wchar_t* kOutOfMemoryText =
    L"There is not enough memory to complete\rthe requested operation! "
    L"Try closing\runused applications or reconfiguring\rWindows to "
    L"free additional memory.";
constexpr const wchar_t* kInvalidPointerText =
    L"Unable to release allocated memory! Memory\rmay have been corrupted by another application.";

} // namespace

// The what() text, such as "I/O error 5", is not what ErrorText shows: it uses the code to find
// the table's text.
InOutError::InOutError(int code) : std::runtime_error("I/O error " + std::to_string(code)), code_(code) {}

std::wstring IOErrorText(int code) {
    if (code == 0)
        return {};
    for (const CodeText& entry : kIoTexts)
        if (entry.code == code)
            return entry.text;
    // A code without a row still gives a message with its number: 7 becomes "Unknown Error #7".
    return L"Unknown Error #" + std::to_wstring(code);
}

std::wstring ErrorText(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        // Rethrowing is the way to reach the type behind an exception_ptr. The handlers are tried
        // in order, so those for specific types must stay above std::exception:
        // InvalidPointerError derives from it and would otherwise show its what() text instead of
        // the fixed one.
        std::rethrow_exception(error);
    } catch (const InOutError& e) {
        // An InOutError with code 0 gives an empty text, so ReportError shows no message for it.
        return IOErrorText(e.Code());
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryText;
    } catch (const InvalidPointerError&) {
        return kInvalidPointerText;
    } catch (const RegistryError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return FromUtf8(e.what());
    } catch (...) {
        // Reached for thrown values that don't derive from std::exception, such as an int.
        return L"Unknown error";
    }
}

} // namespace lv
