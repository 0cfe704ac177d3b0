/*
 * Maps a help request to the command and data of one HTML Help call without making it. A command
 * value outside the enum also ends at the default topic.
 */
#include "controls/HelpTopics.h"

#include <htmlhelp.h>

namespace lv {

HtmlHelpCall HtmlHelpCallFor(const HelpRequest& request) {
    switch (request.command) {
    case HelpCommand::Context:
    case HelpCommand::ContextPopup:
        return {HH_HELP_CONTEXT, request.context, {}};
    case HelpCommand::Index:
        return {HH_DISPLAY_INDEX, 0, request.keyword};
    case HelpCommand::Quit:
        return {HH_CLOSE_ALL, 0, {}};
    case HelpCommand::Contents:
        break;
    }
    return {HH_DISPLAY_TOPIC, 0, {}};
}

} // namespace lv
