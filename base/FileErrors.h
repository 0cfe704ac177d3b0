// The errors of file-system operations. What the user is shown for them is the message
// dialogs' business (controls/ErrorText).
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace lv {

// A file-system operation that failed. what() holds the message in UTF-8; Message() the
// same text as the program shows it.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::wstring& message);
    const std::wstring& Message() const { return message_; }

private:
    std::wstring message_;
};

// A failed file or device operation with the error code the system gave (2 file not found,
// 5 access denied, 112 disk full, ...; 10001 no temporary file). Without a message of its
// own the message is "I/O error" and the code.
class InOutError : public FileError {
public:
    explicit InOutError(DWORD code, const std::wstring& message = {});
    DWORD Code() const { return code_; }

private:
    DWORD code_;
};

// "Unable to write to <file>": the message for a file the system would not let the program
// write.
std::wstring UnableToWriteText(const std::wstring& file);

} // namespace lv
