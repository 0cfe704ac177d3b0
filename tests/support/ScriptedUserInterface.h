// A UserInterface that answers from a script instead of showing windows: the test queues
// the answers, runs the code under test in-process, and then looks at what was asked.
#pragma once

#include "controls/UserInterface.h"

#include <deque>
#include <string>
#include <vector>

namespace lvtest {

class ScriptedUserInterface : public lv::UserInterface {
public:
    enum class Kind { Question, Alert, Colour, Font, Picture, OpenFile };

    // One request as the code under test made it.
    struct Request {
        Kind kind = Kind::Question;
        std::wstring caption;
        std::wstring message;
        std::wstring first, second, third; // the button texts of a question
        HWND owner = nullptr;              // colour, font and picture dialogs
        lv::PictureRequest picture;        // the picture dialog's properties as set by the caller
        lv::OpenFileRequest openFile;      // the file-open dialog's, as set by the caller
    };

    // Answers, used in the order queued. A question without a queued answer gets 7 (as
    // when the dialog cannot be shown); a colour or font dialog without one is cancelled.
    void QueueAnswer(int code) { answers_.push_back(code); }
    void QueueColour(COLORREF colour) { colours_.push_back({colour, false}); }
    void QueueFont(const LOGFONTW& font, COLORREF colour) { fonts_.push_back({font, colour, false}); }
    // The next picture dialog is accepted with that file and those marked tiles (none:
    // the result list reads 0 first, as when the user marks nothing).
    void QueuePicture(const std::wstring& fileName, const std::vector<int>& markedTiles = {}) {
        pictures_.push_back({fileName, markedTiles, false});
    }
    // The next file-open dialog is accepted with that file.
    void QueueOpenFile(const std::wstring& fileName) { openFiles_.push_back({fileName, false}); }
    void QueueCancel(Kind kind); // the next colour, font, picture or file-open dialog is cancelled

    const std::vector<Request>& Requests() const { return requests_; }
    // Only the requests of one kind, in order.
    std::vector<Request> RequestsOf(Kind kind) const;
    // Answers queued but never used.
    size_t UnusedAnswers() const {
        return answers_.size() + colours_.size() + fonts_.size() + pictures_.size() + openFiles_.size();
    }

    int AskUser(const std::wstring& caption, const std::wstring& message, const std::wstring& first,
                const std::wstring& second, const std::wstring& third) override;
    void ShowAlert(const std::wstring& caption, const std::wstring& message) override;
    bool ChooseColour(HWND owner, COLORREF& colour) override;
    bool ChooseFont(HWND owner, LOGFONTW& font, COLORREF& colour) override;
    bool ChoosePicture(HWND owner, lv::PictureRequest& request) override;
    // As the real dialog, deletes the background file it is given.
    bool ChooseOpenFile(HWND owner, lv::OpenFileRequest& request) override;

private:
    struct PictureAnswer {
        std::wstring fileName;
        std::vector<int> markedTiles;
        bool cancel = false;
    };
    struct FontAnswer {
        LOGFONTW font;
        COLORREF colour;
        bool cancel = false;
    };
    struct ColourAnswer {
        COLORREF colour;
        bool cancel = false;
    };
    struct OpenFileAnswer {
        std::wstring fileName;
        bool cancel = false;
    };

    std::deque<int> answers_;
    std::deque<ColourAnswer> colours_;
    std::deque<FontAnswer> fonts_;
    std::deque<PictureAnswer> pictures_;
    std::deque<OpenFileAnswer> openFiles_;
    std::vector<Request> requests_;
};

// Installs a scripted interface as the program's for the owner's lifetime, so that code
// reaching ProgramUserInterface() (error reports, say) is answered by it.
class InstalledScript {
public:
    explicit InstalledScript(ScriptedUserInterface& ui);
    InstalledScript(const InstalledScript&) = delete;
    InstalledScript& operator=(const InstalledScript&) = delete;
    ~InstalledScript();
};

} // namespace lvtest
