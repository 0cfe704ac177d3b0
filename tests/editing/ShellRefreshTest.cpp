#include "EditingFixture.h"

#include "editing/ShellRefresh.h"

#include <ostream>
#include <string>

namespace {

using namespace lv;
using lvtest::EditingTest;
using lvtest::GetRegString;
using lvtest::SetRegDWord;
using lvtest::SetRegString;

constexpr wchar_t kMetrics[] = L"Control Panel\\Desktop\\WindowMetrics";

// A top-level window of the test that notes each settings-change broadcast it receives, with
// the icon size stored at that moment.
class BroadcastWatcher {
public:
    // The defaulted comparison lets whole vectors be matched, and GoogleTest calls PrintTo to show
    // an entry when they differ. Narrowing the size one character at a time is enough for digits.
    struct Seen {
        WPARAM action;
        std::wstring size;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& seen, std::ostream* out) {
            *out << "action " << seen.action << " with size \""
                 << std::string(seen.size.begin(), seen.size.end()) << "\"";
        }
    };
    BroadcastWatcher() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LumivistaBroadcastWatcher";
        // The result is not checked: every watcher after the first finds the class already
        // registered, and its window is made from that registration.
        RegisterClassW(&wc);
        // Set before the window is created, because creation already sends messages to Proc.
        current_ = this;
        // A window without a parent is top-level even when it is never shown, and broadcasts go to
        // top-level windows. A message-only window would hear nothing.
        window_ = CreateWindowExW(0, wc.lpszClassName, L"watcher", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    }
    ~BroadcastWatcher() {
        DestroyWindow(window_);
        current_ = nullptr;
    }
    std::vector<Seen> seen;

private:
    // A window procedure gets no object, so it reaches the watcher through current_.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SETTINGCHANGE && current_)
            current_->seen.push_back({wParam, GetRegString(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size")});
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static inline BroadcastWatcher* current_ = nullptr;
    HWND window_ = nullptr;
};

const std::vector<std::wstring> kHookSequence = {L"SaveIconPos 11", L"RemoveHookProc", L"SetHookProc",
                                                 L"RestoreIconPos 11"};

TEST_F(EditingTest, RefreshTogglesTheIconSizeAndPutsItBack) {
    struct Case {
        const char* name;
        const wchar_t* stored; // null: no value
        const wchar_t* after;
    };
    const Case cases[] = {{"user's size", L"48", L"48"},
                          {"no value: taken away again, the shell's default stands", nullptr, L"<absent>"},
                          {"already 31", L"31", L"31"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Control Panel");
        if (c.stored)
            SetRegString(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size", c.stored);
        companion_.calls.clear();
        BroadcastWatcher watcher;
        RefreshOutcome outcome = RefreshShellIcons(companion_);
        EXPECT_TRUE(outcome.toggled);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size"), c.after);
        EXPECT_EQ(companion_.calls, kHookSequence);
        // Each top-level window hears of the metrics twice: with "31" stored, then with the
        // size put back.
        using Seen = BroadcastWatcher::Seen;
        EXPECT_EQ(watcher.seen,
                  (std::vector<Seen>{{SPI_SETNONCLIENTMETRICS, L"31"}, {SPI_SETNONCLIENTMETRICS, c.after}}));
    }
}

TEST_F(EditingTest, RefreshPutsTheHookBackWhenTheToggleFails) {
    // A size stored as a number cannot be read as text: the toggle stops at once.
    SetRegDWord(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size", 48);
    RefreshOutcome outcome = RefreshShellIcons(companion_);
    EXPECT_FALSE(outcome.toggled);
    // The failed toggle must not cut the sequence short, or the shell would be left without its
    // hook.
    EXPECT_EQ(companion_.calls, kHookSequence);
    // The helper shows a value that is no text by its registry type, and 4 is REG_DWORD: the
    // number was neither replaced nor deleted.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kMetrics, L"Shell Icon Size"), L"<type 4>");
}

} // namespace
