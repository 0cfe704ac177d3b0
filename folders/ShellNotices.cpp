#include "folders/ShellNotices.h"

#include "base/SystemChanges.h"

#include <shellapi.h>
#include <shlobj.h>

namespace lv {

namespace {

const ShellNoticeSink*& InstalledSink() {
    static const ShellNoticeSink* sink = nullptr;
    return sink;
}

// The entry of the system image list the shell draws for path now (0 when it has none).
DWORD SystemImageIndex(const std::wstring& path) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX))
        return 0;
    return static_cast<DWORD>(info.iIcon);
}

} // namespace

void SendShellNotice(const ShellNotice& notice) {
    if (const ShellNoticeSink* sink = InstalledSink()) {
        (*sink)(notice);
        return;
    }
    const UINT kind = notice.flags & SHCNF_TYPE;
    if (kind == SHCNF_PATHW)
        SHChangeNotify(notice.event, notice.flags, notice.path.c_str(), nullptr);
    else if (kind == SHCNF_DWORD)
        SHChangeNotify(notice.event, notice.flags,
                       reinterpret_cast<LPCVOID>(static_cast<DWORD_PTR>(notice.number)), nullptr);
    else
        SHChangeNotify(notice.event, notice.flags, nullptr, nullptr);
}

void InstallShellNoticeSink(const ShellNoticeSink* sink) {
    InstalledSink() = sink;
}

bool MarkCustomised(const std::wstring& path, bool on) {
    // Asked before the attribute changes: afterwards the shell may already show another.
    const DWORD image = SystemImageIndex(path);

    bool done = false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        const DWORD wanted =
            on ? (attributes | FILE_ATTRIBUTE_SYSTEM) : (attributes & ~FILE_ATTRIBUTE_SYSTEM);
        done = ChangeFileAttributes(path, wanted);
    }

    // The wide path form: names outside the ANSI code page reach the shell intact.
    SendShellNotice(
        {.event = SHCNE_ATTRIBUTES, .flags = SHCNF_PATHW | SHCNF_FLUSH, .path = path, .number = 0});
    SendShellNotice({.event = SHCNE_UPDATEIMAGE, .flags = SHCNF_DWORD, .path = {}, .number = image});
    SendShellNotice({.event = SHCNE_ASSOCCHANGED, .flags = SHCNF_IDLIST, .path = {}, .number = 0});
    return done;
}

} // namespace lv
