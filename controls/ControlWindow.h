// The base of the program's own controls: a window class per control, the C++ object
// owned by its window, and flicker-free painting through a function that draws into any
// DC (so WM_PRINTCLIENT and tests get exactly what the screen gets).
#pragma once

#include <windows.h>

#include <memory>

namespace lv {

class ControlWindow {
public:
    ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;
    virtual ~ControlWindow() = default;

    HWND Handle() const { return hwnd_; }
    // The object behind one of the program's controls; null for any other window.
    static ControlWindow* FromHandle(HWND hwnd);
    template <typename T> static T* From(HWND hwnd) { return dynamic_cast<T*>(FromHandle(hwnd)); }

    // Everything the control shows, drawn into dc (client coordinates).
    virtual void Paint(HDC dc, const RECT& client) = 0;
    void Invalidate() const;

protected:
    // Registers the class on first use and creates the window, which takes over self
    // (deleted when the window goes). Null when the window cannot be created.
    static HWND Create(std::unique_ptr<ControlWindow> self, const wchar_t* className, HWND parent, int id,
                       const RECT& rect, DWORD style, DWORD exStyle = 0);

    // Messages beyond painting; the default passes them to DefWindowProc.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Whether what the control leaves unpainted shows its parent (the tiled background).
    virtual bool SeeThrough() const { return true; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void PaintBuffered(HDC target, const RECT& client);

    HWND hwnd_ = nullptr;
};

// Draws what the parent shows behind child into dc (positioned in the child's client
// coordinates): the parent is asked with WM_PRINTCLIENT; plain button face when it does
// not answer.
void PaintParentBackground(HWND child, HDC dc);

// Sends the parent the click notification of a button: WM_COMMAND with BN_CLICKED.
void NotifyClicked(HWND control);

} // namespace lv
