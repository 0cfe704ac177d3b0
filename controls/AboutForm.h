// TAboutform: the about box. A borderless 458 x 338 window centred on the screen, shown
// modally; one panel tiles the program's background picture behind the product's name,
// its pictures, the version and the maker's notice, and the buttons "Ok" and "&Help".
// It is made for one showing and destroyed afterwards.
#pragma once

#include "base/Handles.h"
#include "controls/SystemRequests.h"

#include <windows.h>

#include <string>

namespace lv {

// The product's texts on the box.
struct AboutTexts {
    std::wstring version = L"Version: 3.37\rAugust 27, 2006";
    std::wstring notice = L"Copyright \u00A9 2006 Oakhollow. All rights reserved.";
    std::wstring maker = L"Oakhollow";
    std::wstring contact; // the maker's web address
};

class TAboutform {
public:
    static constexpr const wchar_t* kClassName = L"TAboutform";
    static constexpr int kClientWidth = 458;
    static constexpr int kClientHeight = 338;
    // Control identifiers, for the tests that read the box from outside.
    static constexpr int kPanelId = 100;
    static constexpr int kTitleId = 101;
    static constexpr int kFrameId = 102;
    static constexpr int kLogoId = 105;
    static constexpr int kVersionId = 106;
    static constexpr int kNoticeId = 107;
    static constexpr int kMakerId = 108;
    static constexpr int kContactId = 109;
    static constexpr int kOkId = IDOK;
    static constexpr int kHelpId = 110;

    // Shows the box modally over owner until "Ok" (or Escape) closes it; "&Help" asks for
    // the about topic through system.
    static void Execute(HWND owner, SystemRequests& system, const AboutTexts& texts);

    TAboutform(const TAboutform&) = delete;
    TAboutform& operator=(const TAboutform&) = delete;
    ~TAboutform();

private:
    TAboutform(HWND owner, SystemRequests& system, const AboutTexts& texts);
    void Build();
    // On opening: the version and the notice.
    void FormCreate();
    void YesButtonClick();
    void HelpButtonClick();
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    SystemRequests& system_;
    AboutTexts texts_;
    HWND hwnd_ = nullptr;
    HWND panel_ = nullptr;
    UniqueFont titleFont_;
    UniqueFont textFont_;
    UniqueBitmap logo_;
    UniqueBitmap pictures_;
    bool done_ = false;
};

} // namespace lv
