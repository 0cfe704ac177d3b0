/*
 * Records a folder's entries in a map keyed by lower-case path, then compares two such maps.
 * Entries are added to the caller's map, so several folders can share one snapshot. The comparison
 * walks the earlier map for removals and changes, then the later one for additions.
 */
#include "support/FileSnapshot.h"

#include "base/FileSystem.h"

namespace lvtest {

namespace {

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

std::wstring LowerCase(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

void AddFiles(const std::wstring& folder, bool deep, FileSnapshot& files) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = data.cFileName;
        // Following these two would recurse into the same folder or its parent without end.
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        FileState state{data.dwFileAttributes, {}};
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            state.bytes = lv::ReadWholeFile(path).value_or(std::string());
        else if (deep)
            AddFiles(path, deep, files);
        // A folder gets its own entry too, after its contents; the starting folder gets none.
        files[LowerCase(path)] = state;
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

std::string FileDifferences(const FileSnapshot& before, const FileSnapshot& after) {
    std::string text;
    // A path gives at most one line here: changed attributes are reported ahead of changed bytes.
    for (const auto& [path, state] : before) {
        auto found = after.find(path);
        if (found == after.end())
            text += "removed: " + Narrow(path) + "\n";
        else if (found->second.attributes != state.attributes)
            text += "attributes: " + Narrow(path) + " " + std::to_string(state.attributes) + " -> " +
                    std::to_string(found->second.attributes) + "\n";
        else if (found->second.bytes != state.bytes)
            text += "bytes: " + Narrow(path) + "\n";
    }
    for (const auto& [path, state] : after)
        if (!before.count(path))
            text += "added: " + Narrow(path) + "\n";
    return text;
}

} // namespace lvtest
