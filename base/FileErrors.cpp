#include "base/FileErrors.h"

#include "base/Utf8.h"

namespace lv {

FileError::FileError(const std::wstring& message) : std::runtime_error(ToUtf8(message)), message_(message) {}

InOutError::InOutError(DWORD code, const std::wstring& message)
    : FileError(message.empty() ? L"I/O error " + std::to_wstring(code) : message), code_(code) {}

std::wstring UnableToWriteText(const std::wstring& file) {
    return L"Unable to write to " + file;
}

} // namespace lv
