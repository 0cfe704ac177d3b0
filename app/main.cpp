#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    MessageBoxW(nullptr, L"Lumivista is being built: the main window is not there yet.", L"Lumivista", MB_OK);
    return 0;
}
