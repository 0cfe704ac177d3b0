// The program's help: the help file, the context numbers its topics are found by, and how
// a request for help becomes a call of HTML Help.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace lv {

// The compiled help file, beside the program.
inline constexpr wchar_t kHelpFileName[] = L"LUMIVIST.chm";

// The about box's "&Help" button.
inline constexpr DWORD kAboutHelpContext = 10;
// What the "&Undo" buttons and the about box's "&Help" button answer when the user asks
// for help on the control itself.
inline constexpr DWORD kUndoHelpContext = 207;
// "&Help Topics" on a page of the main window (pages 1 to 15: 500 to 1900).
constexpr DWORD PageHelpContext(int page) {
    return static_cast<DWORD>(400 + 100 * page);
}

enum class HelpCommand {
    Context,      // show the topic of a context number
    ContextPopup, // the same, asked for as a pop-up
    Index,        // the keyword index at a key
    Quit,         // close every help window
    Contents,     // anything else: the default topic
};

struct HelpRequest {
    HelpCommand command = HelpCommand::Contents;
    DWORD context = 0;    // Context, ContextPopup
    std::wstring keyword; // Index
};

// The topic of the help file a context number opens, as the file names it
// ("topics/desktop_icons.htm"); null for a number the program has no topic for.
const wchar_t* HelpTopicOf(DWORD context);

// One call of HTML Help: the command and its data (a number, or the text of a topic or a
// keyword).
struct HtmlHelpCall {
    UINT command = 0;
    DWORD_PTR number = 0;
    std::wstring keyword;
};

// Contexts (pop-up or not) show their topic, and a context without one shows nothing; the
// index opens at the key; quit closes all help windows; anything else shows the default
// topic.
std::optional<HtmlHelpCall> HtmlHelpCallFor(const HelpRequest& request);

} // namespace lv
