// The command line of the program: which switches were given. Pure logic, no window code.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lv {

struct StartOptions {
    bool silent = false;          // "/s" "/S": default for the stored RunSilent choice
    bool exitAfterStart = false;  // "/x" "/X": load, re-apply, save and end
    bool skipAnimations = false;  // "/a" "/A": the Desktop Animation page is not read
    bool skipSystemIcons = false; // "/r" "/R": the Default System Icons page is not filled
    // "/P" or "/p" as the first argument and a page position (0 to 14) as the second.
    std::optional<int> startPagePosition;
    // "/undoall" (in any case): everything the program changed is put back, with no
    // window; with "/s" (also while another instance runs) without the question.
    bool undoAll = false;
    bool undoAllWithoutQuestion = false;
    // "/savelook FILE": the look in force saved to FILE, with no window. "/apply FILE": the
    // look in FILE applied, with no window. Each takes the argument after it as its file (an
    // empty one when none follows).
    std::optional<std::wstring> saveLook;
    std::optional<std::wstring> applyLook;
};

// Every argument is compared whole and case-sensitively. "/s" and "/x" are looked for only
// when no other instance runs; the other switches count in every case. A "/P" whose second
// argument is missing, not a whole number or outside 0 to 14 is ignored. The commands that
// do one thing and end ("/undoall", "/savelook", "/apply") are compared whole without regard
// to case.
StartOptions ParseStartOptions(const std::vector<std::wstring>& args, bool anotherInstanceRuns);

} // namespace lv
