// The seventeen functions of the companion shell library LVStartBtn.dll, declared once
// for the library that exports them and the program that binds them at start.
// Exported undecorated by these names; no results; integers 32-bit signed; colours
// 32-bit RGB with red in the low byte, -1 for a transparent background.
#pragma once

#include <windows.h>

#ifdef LVSTARTBTN_BUILDING
// The library's .def file exports the plain names; dllexport here would add the
// decorated i686 names (Name@N) beside them.
#define LVSTARTBTN_API extern "C"
#else
#define LVSTARTBTN_API extern "C" __declspec(dllimport)
#endif

LVSTARTBTN_API void __stdcall SetHookProc();
LVSTARTBTN_API void __stdcall RemoveHookProc();
LVSTARTBTN_API void __stdcall HideDesktop();
LVSTARTBTN_API void __stdcall ShowDesktop();
LVSTARTBTN_API void __stdcall CheckDesktop(BOOL* visible);
LVSTARTBTN_API void __stdcall HideStartBtn();
LVSTARTBTN_API void __stdcall ShowStartBtn();
LVSTARTBTN_API void __stdcall SetStartBtn();
LVSTARTBTN_API void __stdcall SaveIconPos(int slot);
LVSTARTBTN_API void __stdcall restoreiconpos(int slot);
LVSTARTBTN_API void __stdcall GetIconTextColor(int* text, int* background);
LVSTARTBTN_API void __stdcall SetIconTextColor(int text, int background);
LVSTARTBTN_API void __stdcall LoadFirstAniIcons();
LVSTARTBTN_API void __stdcall ReloadAniIcons();
LVSTARTBTN_API void __stdcall DelAniIcon(int desktopIconIndex);
LVSTARTBTN_API void __stdcall ResetAniTimer(int speed);
LVSTARTBTN_API void __stdcall GetIconFromList(int desktopIconIndex);

// The same signatures as pointer types, for binding with GetProcAddress.
namespace lvcompanion {
using VoidFn = void(__stdcall*)();
using CheckDesktopFn = void(__stdcall*)(BOOL*);
using SlotFn = void(__stdcall*)(int);
using GetColorsFn = void(__stdcall*)(int*, int*);
using SetColorsFn = void(__stdcall*)(int, int);
} // namespace lvcompanion
