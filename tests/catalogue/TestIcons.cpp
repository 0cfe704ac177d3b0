#include "TestIcons.h"
#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lvtest {

namespace {

// Appends field by field, so no structure padding gets into the file; the byte order is the
// machine's, little-endian on Windows.
template <typename T> void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// One 32-bit image of side x side pixels of one opaque colour, as a directory entry holds it.
std::string SolidImageBytes(int side, COLORREF colour) {
    std::string image;
    Put<std::uint32_t>(image, 40);
    Put<std::int32_t>(image, side);
    Put<std::int32_t>(image, side * 2);
    Put<std::uint16_t>(image, 1);
    Put<std::uint16_t>(image, 32);
    Put<std::uint32_t>(image, 0);
    const int maskRow = (side + 31) / 32 * 4;
    Put<std::uint32_t>(image, static_cast<std::uint32_t>(side * side * 4 + maskRow * side));
    for (int i = 0; i < 4; ++i)
        Put<std::uint32_t>(image, 0);
    for (int i = 0; i < side * side; ++i) {
        image += static_cast<char>(GetBValue(colour));
        image += static_cast<char>(GetGValue(colour));
        image += static_cast<char>(GetRValue(colour));
        image += static_cast<char>(0xFF);
    }
    image.append(static_cast<std::size_t>(maskRow * side), '\0'); // AND mask: every pixel opaque
    return image;
}

std::string IconFileBytes(const std::vector<SolidImage>& images, bool cursor) {
    std::string file;
    Put<std::uint16_t>(file, 0);
    Put<std::uint16_t>(file, cursor ? 2 : 1);
    Put<std::uint16_t>(file, static_cast<std::uint16_t>(images.size()));
    std::string data;
    for (const SolidImage& image : images) {
        const std::string bytes = SolidImageBytes(image.side, image.colour);
        file += static_cast<char>(image.side >= 256 ? 0 : image.side); // 0 stands for 256
        file += static_cast<char>(image.side >= 256 ? 0 : image.side);
        file += '\0';
        file += '\0';
        Put<std::uint16_t>(file, cursor ? 0 : 1);  // planes, or the hot spot's x
        Put<std::uint16_t>(file, cursor ? 0 : 32); // bit count, or the hot spot's y
        Put<std::uint32_t>(file, static_cast<std::uint32_t>(bytes.size()));
        Put<std::uint32_t>(file, static_cast<std::uint32_t>(6 + 16 * images.size() + data.size()));
        data += bytes;
    }
    return file + data;
}

} // namespace

std::string MakeIconFileBytes(COLORREF colour, bool cursor) {
    return IconFileBytes({{32, colour}}, cursor);
}

std::string MakeIconFileBytes(const std::vector<SolidImage>& images) {
    return IconFileBytes(images, false);
}

std::wstring OwnProgramPath() {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return buffer;
}

void CopyFileTo(const std::wstring& from, const std::wstring& to) {
    std::wstring folder = to.substr(0, to.find_last_of(L'\\'));
    // Creates one folder level; a folder that already exists is no obstacle, as the copy is what
    // gets checked.
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << GetLastError();
}

} // namespace lvtest

namespace lvtest {

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD wrote = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
    CloseHandle(file);
    ASSERT_EQ(wrote, bytes.size());
}

std::string ReadBytes(const std::wstring& path) {
    // A missing file becomes a readable text, so a comparison fails with a clear message.
    return lv::ReadWholeFile(path).value_or("<missing>");
}

} // namespace lvtest
