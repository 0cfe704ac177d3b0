/*
 * Joins paths, tests for files and folders, creates folders, and keeps a thread's messages moving
 * while it waits. The path functions know the backslash as the only separator. CreateFolderPath
 * builds on DirectoryExists and calls itself for a missing parent, while PauseWithMessages
 * alternates ProcessMessages with a bounded wait.
 */
#include "app/FileHelpersStandIn.h"

#include <stdexcept>

namespace lv::standin {

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    std::wstring out = folder;
    bool folderEnds = out.back() == L'\\';
    bool nameStarts = !name.empty() && name.front() == L'\\';
    if (folderEnds && nameStarts)
        out.pop_back();
    else if (!folderEnds && !nameStarts)
        out += L'\\';
    return out + name;
}

bool DirectoryExists(const std::wstring& path) {
    if (path.empty())
        return false;
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::wstring& path) {
    if (path.empty())
        return false;
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateFolderPath(const std::wstring& path) {
    if (path.empty())
        throw std::invalid_argument("empty folder path");
    std::wstring trimmed = path;
    while (trimmed.size() > 3 && trimmed.back() == L'\\')
        trimmed.pop_back();
    if (DirectoryExists(trimmed))
        return;
    std::size_t slash = trimmed.find_last_of(L'\\');
    if (slash != std::wstring::npos && slash > 0) {
        std::wstring parent = trimmed.substr(0, slash);
        if (parent.size() == 2 && parent[1] == L':')
            parent += L'\\';
        if (parent != trimmed && !DirectoryExists(parent))
            CreateFolderPath(parent);
    }
    CreateDirectoryW(trimmed.c_str(), nullptr);
}

void ProcessMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE took the quit message out of the queue; it is posted again so that the
            // outer message loop still sees it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PauseWithMessages(DWORD ms) {
    DWORD start = GetTickCount();
    for (;;) {
        ProcessMessages();
        // The unsigned subtraction stays right when the tick count wraps to 0 during the pause.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    }
}

} // namespace lv::standin
