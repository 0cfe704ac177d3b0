/*
 * Stands in for the program's dialogs: each call is appended to one shared list of requests, and
 * calls that need a result then take the front entry of the queue for their kind. The queues are
 * independent, so answers keep their order only within a kind, while the request list keeps the
 * order across kinds. An empty queue or a queued cancel makes a dialog return false.
 * InstalledScript makes such an object the program's interface for a scope.
 */
#include "support/ScriptedUserInterface.h"

#include "controls/ErrorReporting.h"

namespace lvtest {

// Queues an entry marked as cancelled, which takes its turn among the accepted ones. For Question
// and Alert nothing is queued.
void ScriptedUserInterface::QueueCancel(Kind kind) {
    if (kind == Kind::Colour)
        colours_.push_back({0, true});
    else if (kind == Kind::Font)
        fonts_.push_back({LOGFONTW{}, 0, true});
    else if (kind == Kind::Picture)
        pictures_.push_back({{}, {}, true});
    else if (kind == Kind::OpenFile)
        openFiles_.push_back({{}, true});
}

std::vector<ScriptedUserInterface::Request> ScriptedUserInterface::RequestsOf(Kind kind) const {
    std::vector<Request> out;
    for (const Request& request : requests_)
        if (request.kind == kind)
            out.push_back(request);
    return out;
}

int ScriptedUserInterface::AskUser(const std::wstring& caption, const std::wstring& message,
                                   const std::wstring& first, const std::wstring& second,
                                   const std::wstring& third) {
    // Recorded before the queue is looked at, so a question without a queued answer still shows up
    // in the requests.
    requests_.push_back({Kind::Question, caption, message, first, second, third, nullptr, {}, {}});
    if (answers_.empty())
        return lv::kAnswerSecond;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedUserInterface::ShowAlert(const std::wstring& caption, const std::wstring& message) {
    requests_.push_back({Kind::Alert, caption, message, {}, {}, {}, nullptr, {}, {}});
}

// The caller's colour changes only when the dialog is accepted.
bool ScriptedUserInterface::ChooseColour(HWND owner, COLORREF& colour) {
    requests_.push_back({Kind::Colour, {}, {}, {}, {}, {}, owner, {}, {}});
    if (colours_.empty())
        return false;
    const ColourAnswer answer = colours_.front();
    colours_.pop_front();
    if (answer.cancel)
        return false;
    colour = answer.colour;
    return true;
}

bool ScriptedUserInterface::ChooseFont(HWND owner, LOGFONTW& font, COLORREF& colour) {
    requests_.push_back({Kind::Font, {}, {}, {}, {}, {}, owner, {}, {}});
    if (fonts_.empty())
        return false;
    const FontAnswer answer = fonts_.front();
    fonts_.pop_front();
    if (answer.cancel)
        return false;
    font = answer.font;
    colour = answer.colour;
    return true;
}

bool ScriptedUserInterface::ChoosePicture(HWND owner, lv::PictureRequest& request) {
    // The request is copied before anything below changes it, so the record holds what the caller
    // passed in.
    requests_.push_back({Kind::Picture, request.title, {}, {}, {}, {}, owner, request, {}});
    // As the real dialog: the result list is reset before every use.
    request.resultList = lv::EmptyResultList();
    if (pictures_.empty())
        return false;
    const PictureAnswer answer = pictures_.front();
    pictures_.pop_front();
    if (answer.cancel)
        return false;
    request.fileName = answer.fileName;
    request.fileNames = {answer.fileName};
    // Turns tile numbers into one flag per tile, grown to the highest number: {3, 1} gives false,
    // true, false, true. Negative numbers are skipped, and a repeated one sets the same flag
    // again.
    std::vector<bool> marked;
    for (int tile : answer.markedTiles) {
        if (tile < 0)
            continue;
        if (marked.size() <= static_cast<std::size_t>(tile))
            marked.resize(static_cast<std::size_t>(tile) + 1, false);
        marked[static_cast<std::size_t>(tile)] = true;
    }
    request.resultList = lv::ResultListFor(marked);
    return true;
}

bool ScriptedUserInterface::ChooseOpenFile(HWND owner, lv::OpenFileRequest& request) {
    requests_.push_back({Kind::OpenFile, request.title, {}, {}, {}, {}, owner, {}, request});
    // Happens before the answer is looked up, so the file goes on a cancel too. The recorded
    // request keeps its path, but by then the file is no longer there to read.
    if (!request.backgroundFile.empty())
        DeleteFileW(request.backgroundFile.c_str());
    if (openFiles_.empty())
        return false;
    const OpenFileAnswer answer = openFiles_.front();
    openFiles_.pop_front();
    if (answer.cancel)
        return false;
    request.fileName = answer.fileName;
    return true;
}

// Only the address is handed over, so ui must outlive this object.
InstalledScript::InstalledScript(ScriptedUserInterface& ui) {
    lv::InstallUserInterface(&ui);
}

// Installs null, not whatever was installed before, so an inner scope that ends also ends the
// effect of an outer one.
InstalledScript::~InstalledScript() {
    lv::InstallUserInterface(nullptr);
}

} // namespace lvtest
