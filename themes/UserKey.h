// The theme parts' registry homes: keys below HKEY_CURRENT_USER.
#pragma once

#include "base/RegIniFile.h"

#include <memory>
#include <string>

namespace lv {

// The key, created when missing (or, without create, only when it exists); null when it
// cannot be opened, and the part then skips that registry step.
inline std::unique_ptr<TRegIniFile> OpenUserKey(const std::wstring& path, bool create) {
    auto reg = std::make_unique<TRegIniFile>();
    if (!reg->OpenKey(L"\\" + path, create))
        return nullptr;
    return reg;
}

} // namespace lv
