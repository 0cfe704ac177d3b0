#include "controls/HelpTopics.h"

#include <htmlhelp.h>

namespace lv {

namespace {

// The help file carries no context map of its own: the compiler it is built with (chmcmd of
// Free Pascal 3.2.2) writes the folder the project was compiled in into every entry of the
// map, so no viewer could follow one. The program opens each topic by its name instead.
struct ContextTopic {
    DWORD context;
    const wchar_t* topic;
};
constexpr ContextTopic kContextTopics[] = {
    {PageHelpContext(1), L"topics/desktop_icons.htm"},
    {PageHelpContext(2), L"topics/start_bar.htm"},
    {PageHelpContext(3), L"topics/drives.htm"},
    {PageHelpContext(4), L"topics/folders.htm"},
    {PageHelpContext(5), L"topics/miscellaneous.htm"},
    {PageHelpContext(6), L"topics/cursors.htm"},
    {PageHelpContext(7), L"topics/desktop_animation.htm"},
    {PageHelpContext(8), L"topics/system_icons.htm"},
    {PageHelpContext(9), L"topics/directories.htm"},
    {PageHelpContext(10), L"topics/favorites.htm"},
    {PageHelpContext(11), L"topics/themes.htm"},
    {PageHelpContext(12), L"topics/desktop_controls.htm"},
    {PageHelpContext(13), L"topics/startup.htm"},
    {PageHelpContext(14), L"topics/interface.htm"},
    {PageHelpContext(15), L"topics/start_button.htm"},
    {kAboutHelpContext, L"topics/about.htm"},
    {kUndoHelpContext, L"topics/undo.htm"},
};

} // namespace

const wchar_t* HelpTopicOf(DWORD context) {
    for (const ContextTopic& entry : kContextTopics)
        if (entry.context == context)
            return entry.topic;
    return nullptr;
}

std::optional<HtmlHelpCall> HtmlHelpCallFor(const HelpRequest& request) {
    switch (request.command) {
    case HelpCommand::Context:
    case HelpCommand::ContextPopup:
        if (const wchar_t* topic = HelpTopicOf(request.context))
            return HtmlHelpCall{HH_DISPLAY_TOPIC, 0, topic};
        return std::nullopt;
    case HelpCommand::Index:
        return HtmlHelpCall{HH_DISPLAY_INDEX, 0, request.keyword};
    case HelpCommand::Quit:
        return HtmlHelpCall{HH_CLOSE_ALL, 0, {}};
    case HelpCommand::Contents:
        break;
    }
    return HtmlHelpCall{HH_DISPLAY_TOPIC, 0, {}};
}

} // namespace lv
