// The seventeen exports. Each finds the shell's windows anew, does nothing when they are
// missing, and lets nothing escape: no exception crosses into the caller, and every
// message to the shell has a time limit.
//
// From the caller's process, with messages to the shell's windows: hiding, showing and
// testing the desktop list view and the Start button; the icon text colours; reading
// and moving icons (the messages that carry pointers get a buffer allocated in the
// shell's process). Inside the shell's process, through the agent the hook creates on
// the shell's threads (Agent.h): the Start button's caption, font, colours and picture
// (a subclass that paints it), the animated icons (image slots and timers), and the
// icon and label of one item, since the list view's image list exists only in the
// shell's process. Files are read and written here, in the caller's process: the agents
// are handed pixels (AgentRequests.h).
#include "companion/LVStartBtn.h"

#include "companion/Agent.h"
#include "companion/AgentRequests.h"
#include "companion/CompanionSettings.h"
#include "companion/DesktopItems.h"
#include "companion/Hook.h"
#include "companion/ItemIconFiles.h"
#include "companion/ProcessBitness.h"
#include "companion/ShellWindows.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>

using namespace lvcompanion;

namespace {

std::atomic<int> animationSpeed{50};
// The caller has asked for the animations (LoadFirstAniIcons or ReloadAniIcons): after
// RemoveHookProc and SetHookProc around a shell refresh they start again.
std::atomic<bool> animationsWanted{false};

template <typename Action> void Guarded(Action action) {
    // The 32-bit build on 64-bit Windows leaves the 64-bit shell alone (ProcessBitness.h).
    if (!lv::ThisBuildFitsWindows())
        return;
    try {
        action();
    } catch (...) {
        // A registry or allocation failure ends the call; the caller uses no result.
    }
}

void SendToAgent(HWND agent, UINT request, WPARAM wParam = 0) {
    if (agent)
        SendToShell(agent, request, wParam, 0);
}

void ReloadAnimations() {
    animationsWanted = true;
    SendAnimations(EnsureAgent(FindDesktopListView()), animationSpeed.load());
}

void ApplyStartButton() {
    HWND button = FindStartButton();
    if (!button)
        return;
    const StartButtonSettings settings = ReadStartButtonSettings();
    if (HWND agent = EnsureAgent(button))
        SendStartButtonLook(agent, settings);
    else if (settings.hide)
        ShowShellWindow(button, false);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        SetLibraryModule(instance);
    return TRUE;
}

LVSTARTBTN_API void __stdcall SetHookProc() {
    Guarded([] {
        const HWND listView = FindDesktopListView();
        const HWND button = FindStartButton();
        EnsureAgent(listView);
        EnsureAgent(button);
        // After RemoveHookProc and SetHookProc around a shell refresh, the chosen look
        // and the animations come back without waiting for the program to ask again.
        if (button && StartButtonChosen())
            ApplyStartButton();
        if (animationsWanted && listView)
            ReloadAnimations();
    });
}

LVSTARTBTN_API void __stdcall RemoveHookProc() {
    Guarded([] { DetachAll(); });
}

LVSTARTBTN_API void __stdcall HideDesktop() {
    Guarded([] { ShowShellWindow(FindDesktopListView(), false); });
}

LVSTARTBTN_API void __stdcall ShowDesktop() {
    Guarded([] { ShowShellWindow(FindDesktopListView(), true); });
}

LVSTARTBTN_API void __stdcall CheckDesktop(BOOL* visible) {
    Guarded([visible] {
        HWND listView = FindDesktopListView();
        if (visible && listView)
            *visible = IsWindowVisible(listView) ? TRUE : FALSE;
    });
}

LVSTARTBTN_API void __stdcall HideStartBtn() {
    Guarded([] { ShowShellWindow(FindStartButton(), false); });
}

LVSTARTBTN_API void __stdcall ShowStartBtn() {
    Guarded([] { ShowShellWindow(FindStartButton(), true); });
}

LVSTARTBTN_API void __stdcall SetStartBtn() {
    Guarded([] { ApplyStartButton(); });
}

LVSTARTBTN_API void __stdcall SaveIconPos(int slot) {
    Guarded([slot] {
        if (!IsValidSlot(slot))
            return;
        HWND listView = FindDesktopListView();
        if (auto items = listView ? ReadDesktopItems(listView) : std::nullopt)
            WritePositionSlot(slot, *items);
    });
}

LVSTARTBTN_API void __stdcall restoreiconpos(int slot) {
    Guarded([slot] {
        if (!IsValidSlot(slot))
            return;
        HWND listView = FindDesktopListView();
        auto saved = listView ? ReadPositionSlot(slot) : std::nullopt;
        auto items = saved ? ReadDesktopItems(listView) : std::nullopt;
        if (!items)
            return;
        std::vector<std::wstring> labels;
        for (const PlacedItem& item : *items)
            labels.push_back(item.label);
        MoveDesktopItems(listView, MatchSavedPositions(*saved, labels));
    });
}

LVSTARTBTN_API void __stdcall GetIconTextColor(int* text, int* background) {
    Guarded([text, background] {
        HWND listView = FindDesktopListView();
        LRESULT textColor = 0, backColor = 0;
        if (!SendToShell(listView, LVM_GETTEXTCOLOR, 0, 0, &textColor) ||
            !SendToShell(listView, LVM_GETTEXTBKCOLOR, 0, 0, &backColor))
            return;
        // CLR_NONE (0xFFFFFFFF) comes out as -1, the transparent background.
        if (text)
            *text = int(DWORD(textColor));
        if (background)
            *background = int(DWORD(backColor));
    });
}

LVSTARTBTN_API void __stdcall SetIconTextColor(int text, int background) {
    Guarded([text, background] {
        HWND listView = FindDesktopListView();
        COLORREF back = background == -1 ? CLR_NONE : COLORREF(DWORD(background));
        if (SendToShell(listView, LVM_SETTEXTCOLOR, 0, LPARAM(COLORREF(DWORD(text)))) &&
            SendToShell(listView, LVM_SETTEXTBKCOLOR, 0, LPARAM(back)))
            RedrawWindow(listView, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    });
}

LVSTARTBTN_API void __stdcall LoadFirstAniIcons() {
    Guarded([] { ReloadAnimations(); });
}

LVSTARTBTN_API void __stdcall ReloadAniIcons() {
    Guarded([] { ReloadAnimations(); });
}

LVSTARTBTN_API void __stdcall DelAniIcon(int desktopIconIndex) {
    Guarded([desktopIconIndex] {
        if (desktopIconIndex >= 0)
            SendToAgent(ExistingAgent(FindDesktopListView()), kStopAnimation, WPARAM(desktopIconIndex));
    });
}

LVSTARTBTN_API void __stdcall ResetAniTimer(int speed) {
    Guarded([speed] {
        animationSpeed = std::clamp(speed, 0, 100);
        SendToAgent(ExistingAgent(FindDesktopListView()), kSetAnimationSpeed, WPARAM(animationSpeed.load()));
    });
}

LVSTARTBTN_API void __stdcall GetIconFromList(int desktopIconIndex) {
    Guarded([desktopIconIndex] {
        if (desktopIconIndex >= 0)
            HandOverItem(EnsureAgent(FindDesktopListView()), desktopIconIndex, HandOverFolder());
    });
}
