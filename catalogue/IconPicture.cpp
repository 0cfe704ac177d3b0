#include "catalogue/IconPicture.h"

#include "base/MappedFile.h"
#include "catalogue/IconLocation.h"
#include "formats/AniFile.h"
#include "formats/FileBytes.h"
#include "formats/FileKind.h"
#include "formats/IconFile.h"
#include "formats/ModuleResources.h"

#include <shellapi.h>

#include <algorithm>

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

bool IsCursorFile(const std::wstring& filePath) {
    const std::wstring lower = AsciiLower(filePath);
    return EndsWith(lower, L".cur") || EndsWith(lower, L".ani");
}

// The name of the built-in picture an empty path stands for.
std::wstring BuiltInName(int page, int index) {
    return page == CursorsPage ? kCursorPicturePrefix + std::to_wstring(index) : kMainIconName;
}

int LargestOfEntries(const std::vector<formats::GroupEntry>& entries) {
    int largest = 0;
    for (const formats::GroupEntry& e : entries)
        largest = std::max({largest, e.width, e.height});
    return largest;
}

int LargestInIconFile(formats::Bytes bytes) {
    const std::optional<formats::IconFile> file = formats::ReadIconFile(bytes);
    int largest = 0;
    if (file)
        for (const formats::IconDirEntry& e : file->entries)
            largest = std::max({largest, e.width, e.height});
    return largest;
}

// Resource names are stored in upper case; the program asks in either.
bool SameResourceName(const std::u16string& stored, const std::wstring& name) {
    return AsciiUpper(std::wstring(stored.begin(), stored.end())) == AsciiUpper(name);
}

// What the file's own directories say. Icon index 0 is the only icon of an icon, cursor or
// animated cursor file; a named group is looked up by name (a built-in picture). The file is
// mapped rather than read: of a library of megabytes only its resource directory is needed.
// One that cannot be mapped (another program has it open for writing) is read whole.
int LargestSideInFile(const std::wstring& filePath, int index, const std::wstring* groupName) {
    const MappedFile mapped(filePath, formats::kMaxPreviewFileBytes);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!mapped.IsMapped() && !formats::ReadFileBytes(filePath, bytes, error))
        return 0;
    const formats::Bytes view =
        mapped.IsMapped() ? mapped.Bytes() : formats::Bytes(bytes.data(), bytes.size());
    switch (formats::KindOfFile(view)) {
    case formats::FileKind::IconFile:
    case formats::FileKind::CursorFile:
        return index == 0 ? LargestInIconFile(view) : 0;
    case formats::FileKind::AnimatedCursor: {
        const std::optional<formats::AniFile> ani = index == 0 ? formats::ReadAniFile(view) : std::nullopt;
        int largest = 0;
        if (ani)
            for (formats::Bytes frame : ani->frames)
                largest = std::max(largest, LargestInIconFile(frame));
        return largest;
    }
    case formats::FileKind::Module: {
        const formats::ModuleReadResult module = formats::ReadModuleResources(view);
        if (!module.Ok())
            return 0;
        if (groupName) {
            for (const formats::ResourceGroup& group : module.resources.iconGroups)
                if (group.id.named && SameResourceName(group.id.Name(), *groupName))
                    return LargestOfEntries(group.entries);
            return 0;
        }
        const formats::ResourceGroup* group = formats::FindIconGroup(module.resources, index);
        return group ? LargestOfEntries(group->entries) : 0;
    }
    default:
        return 0;
    }
}

std::wstring ModuleFile(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

} // namespace

UniqueIcon LoadBuiltInPicture(const std::wstring& name, HMODULE resources) {
    // Not LR_SHARED: the picture is owned and destroyed like an extracted one.
    return UniqueIcon(static_cast<HICON>(
        LoadImageW(ModuleOrProgram(resources), name.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
}

UniqueIcon LoadIconPicture(int page, const std::wstring& filePath, int index, HMODULE resources) {
    if (filePath.empty())
        return LoadBuiltInPicture(BuiltInName(page, index), resources);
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

UniqueIcon LoadIconPictureAtSize(int page, const std::wstring& filePath, int index, int side,
                                 HMODULE resources) {
    if (filePath.empty())
        return UniqueIcon(static_cast<HICON>(LoadImageW(
            ModuleOrProgram(resources), BuiltInName(page, index).c_str(), IMAGE_ICON, side, side, 0)));
    // The shell's own extraction at a size: a negative index is a resource identifier, and
    // the image nearest the size is brought to it. It answers 0xFFFFFFFF for a file it
    // cannot open.
    HICON icon = nullptr;
    const UINT found =
        PrivateExtractIconsW(filePath.c_str(), index, side, side, &icon, nullptr, 1, LR_DEFAULTCOLOR);
    if (found != 0 && found != 0xFFFFFFFFu && icon)
        return UniqueIcon(icon);
    if (IsCursorFile(filePath) && index == 0)
        return UniqueIcon(static_cast<HICON>(
            LoadImageW(nullptr, filePath.c_str(), IMAGE_CURSOR, side, side, LR_LOADFROMFILE)));
    return {};
}

int LargestIconSide(int page, const std::wstring& filePath, int index, HMODULE resources) {
    if (filePath.empty()) {
        const std::wstring name = BuiltInName(page, index);
        return LargestSideInFile(ModuleFile(ModuleOrProgram(resources)), 0, &name);
    }
    return LargestSideInFile(filePath, index, nullptr);
}

} // namespace lv
