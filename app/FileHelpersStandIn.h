// Stand-in for the shared file utilities (path join, folder creation, pausing while
// messages are processed): the few the start-up and the main window need, until the
// program's file utilities replace them.
#pragma once

#include <windows.h>

#include <string>

namespace lv::standin {

// Joins folder and name with exactly one backslash; an empty folder gives the name alone.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
bool DirectoryExists(const std::wstring& path);
bool FileExists(const std::wstring& path);
// Creates path with every missing parent. Raises std::invalid_argument for an empty path;
// other failures are left for the caller to notice.
void CreateFolderPath(const std::wstring& path);
// Handles every message waiting in the thread's queue, then returns.
void ProcessMessages();
// Waits ms milliseconds while handling messages.
void PauseWithMessages(DWORD ms);

} // namespace lv::standin
