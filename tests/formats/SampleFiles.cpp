/*
 * Finds the sample files below the source folder that the build passes in as LV_FORMATS_TEST_DIR
 * and reads them as bytes. CorpusPath and DataPath build on SourceDir, and CorpusFiles lists bare
 * names that go back through CorpusPath before ReadSample can open them.
 */
#include "SampleFiles.h"

#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"

#include <windows.h>

#include <algorithm>

namespace lvtest {

namespace {
std::wstring SourceDir() {
    std::string dir = LV_FORMATS_TEST_DIR;
    std::wstring wide(dir.begin(), dir.end());
    // The build may give the path with forward slashes, while the callers append parts with
    // backslashes.
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}
} // namespace

std::wstring CorpusPath(const std::wstring& name) {
    return SourceDir() + L"\\corpus\\" + name;
}
std::wstring DataPath(const std::wstring& name) {
    return SourceDir() + L"\\data\\" + name;
}

std::vector<std::wstring> CorpusFiles() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(CorpusPath(L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // The system promises no order for a folder listing, so sorting keeps test runs alike.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> ReadSample(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    lv::formats::ReadFileBytes(path, bytes, error);
    return bytes;
}

std::string Narrow(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s)
        out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace lvtest
