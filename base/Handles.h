// Owners for the Windows handles the program holds. Each owner frees exactly what its
// name says, once; copying is deleted, moving hands the handle over.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace lv {

// Owns one handle of a kind described by a Traits type, which gives the handle type, the value
// meaning "none" and the call that frees it. Ownership enters through the constructor, reset or
// put, leaves through release, and otherwise ends in the destructor. Whatever path is taken,
// handle_ holds either a handle to be freed once or Traits::Invalid(), for which Close is not
// called. The aliases below the traits name the usable owners; WindowDc and SelectInDc apply the
// same scope rule to actions that need two values to undo.
template <typename Traits> class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : handle_(h) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    // The handle held so far is freed, and the source is left empty, so its destructor has nothing
    // to close.
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Invalid(); }
    // Gives the handle up without closing it; from then on the caller must free it.
    Handle release() { return std::exchange(handle_, Traits::Invalid()); }
    void reset(Handle h = Traits::Invalid()) {
        // The new value is stored before the old handle is closed. Do not pass the handle already
        // held: it would be closed and yet kept.
        Handle old = std::exchange(handle_, h);
        if (old != Traits::Invalid())
            Traits::Close(old);
    }
    // For APIs that return the handle through a pointer: frees the old one first.
    Handle* put() {
        reset();
        // The receiving API writes straight into the member, so what it stores must be
        // Traits::Invalid() or a handle this owner may free.
        return &handle_;
    }

private:
    Handle handle_ = Traits::Invalid();
};

struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};
struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DestroyIcon(h); }
};
struct FileHandleTraits {
    using Handle = HANDLE;
    // CreateFile reports failure with INVALID_HANDLE_VALUE, not null, so its result can go
    // straight into the owner and be tested there. An owner with null as its empty value would
    // take a failed open for a valid handle.
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};
struct KernelHandleTraits { // events, processes, threads, mappings: null when absent
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { FreeLibrary(h); }
};
struct FindHandleTraits {
    using Handle = HANDLE;
    // Search handles fail with the same value as files but must be closed with FindClose, hence a
    // separate type.
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    // DeleteDC is for contexts made with CreateDC or CreateCompatibleDC; one from GetDC belongs in
    // WindowDc.
    static void Close(Handle h) { DeleteDC(h); }
};
struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { ImageList_Destroy(h); }
};
struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    // A menu attached to a window is destroyed along with it, so release it from its owner once it
    // has been attached.
    static void Close(Handle h) { DestroyMenu(h); }
};
struct AcceleratorTraits {
    using Handle = HACCEL;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DestroyAcceleratorTable(h); }
};
template <typename T> struct GdiObjectTraits {
    using Handle = T;
    static Handle Invalid() { return nullptr; }
    // DeleteObject fails while the object is selected into a DC, so it must be deselected before
    // its owner ends.
    static void Close(Handle h) { DeleteObject(h); }
};

using RegKey = UniqueHandle<RegKeyTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueFind = UniqueHandle<FindHandleTraits>;
using MemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueImageList = UniqueHandle<ImageListTraits>;
using UniqueMenu = UniqueHandle<MenuTraits>;
using UniqueAccelerators = UniqueHandle<AcceleratorTraits>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueHandle<GdiObjectTraits<HPEN>>;
using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueRegion = UniqueHandle<GdiObjectTraits<HRGN>>;
using UniquePalette = UniqueHandle<GdiObjectTraits<HPALETTE>>;

// A window's device context from GetDC, given back with ReleaseDC.
class WindowDc {
public:
    // A null window gives the DC of the whole screen. The window is kept because ReleaseDC needs
    // it again.
    explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_)
            ReleaseDC(hwnd_, dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND hwnd_;
    HDC dc_;
};

// Selects a GDI object into a DC for the owner's lifetime and puts the old one back.
class SelectInDc {
public:
    // Declare this after the owners of the DC and the object: locals are destroyed in reverse
    // order, so the old object is back in place before either is deleted.
    SelectInDc(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    SelectInDc(const SelectInDc&) = delete;
    SelectInDc& operator=(const SelectInDc&) = delete;
    ~SelectInDc() {
        // SelectObject reports failure as null or, for regions, HGDI_ERROR; neither is an object
        // to put back.
        if (old_ && old_ != HGDI_ERROR)
            SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace lv
