#include "catalogue/IconPicture.h"

#include "catalogue/IconLocation.h"

#include <shellapi.h>

namespace lv {

namespace {

HMODULE ModuleOrProgram(HMODULE module) {
    return module ? module : GetModuleHandleW(nullptr);
}

bool EndsWith(const std::wstring& text, const std::wstring& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The shell's extraction does not read every cursor file; a cursor file holds exactly one
// picture, index 0.
UniqueIcon LoadCursorFile(const std::wstring& filePath, int index) {
    if (index != 0)
        return {};
    return UniqueIcon(
        static_cast<HICON>(LoadImageW(nullptr, filePath.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE)));
}

} // namespace

UniqueIcon LoadBuiltInPicture(const std::wstring& name, HMODULE resources) {
    // Not LR_SHARED: the picture is owned and destroyed like an extracted one.
    return UniqueIcon(static_cast<HICON>(
        LoadImageW(ModuleOrProgram(resources), name.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
}

UniqueIcon LoadIconPicture(int page, const std::wstring& filePath, int index, HMODULE resources) {
    if (filePath.empty()) {
        if (page == CursorsPage)
            return LoadBuiltInPicture(kCursorPicturePrefix + std::to_wstring(index), resources);
        return LoadBuiltInPicture(kMainIconName, resources);
    }
    // Index -1 asks ExtractIcon for the number of icons in the file, which is no handle; as
    // a location it names the icon whose resource identifier is 1, and ExtractIconEx, given
    // somewhere to put an icon, reads it so (or gives none).
    if (index == -1) {
        HICON large = nullptr;
        if (ExtractIconExW(filePath.c_str(), -1, &large, nullptr, 1) == 0 || !large)
            return {};
        return UniqueIcon(large);
    }
    // ExtractIcon answers 1 (not a handle) for a file that is neither a program, a library
    // nor an icon file, and null when the file has no icon of that index.
    HICON extracted = ExtractIconW(ModuleOrProgram(resources), filePath.c_str(), static_cast<UINT>(index));
    if (extracted == reinterpret_cast<HICON>(1))
        extracted = nullptr;
    if (!extracted && EndsWith(AsciiLower(filePath), L".cur"))
        return LoadCursorFile(filePath, index);
    return UniqueIcon(extracted);
}

} // namespace lv
