// The program's help file as the system reads it: every context number the program asks
// for opens a topic of the compiled file, the one the context names, through the program's
// own help requests; and the system's viewer shows the file's table of contents and its
// keyword index.
#include "controls/HelpTopics.h"
#include "controls/SystemRequests.h"
#include "support/ChildProcess.h"
#include "support/DialogDriver.h"

#include <gtest/gtest.h>
#include <htmlhelp.h>
#include <objbase.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace lvtest {

// The system's reader of compiled help files (itss.dll): IITStorage, of which only
// StgOpenStorage is used here. Declared outside the anonymous namespace: there the
// compiler, seeing no class that implements it, would drop the calls.
const CLSID kITStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
const IID kIITStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
// Calls go through the function table by position, so the methods must keep this order and these
// signatures even where they are unused. StgOpenStorage is the fifth here and comes after
// IUnknown's three, which makes it the eighth entry; dropping one of the methods above it would
// call the wrong function.
struct IITStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes*, DWORD, DWORD, IStorage**) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes*) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR*, IStorage*, DWORD, SNB, DWORD,
                                                     IStorage**) = 0;
};

} // namespace lvtest

namespace {

using namespace lv;
using lvtest::IITStorage;
using lvtest::kIITStorage;
using lvtest::kITStorage;

// What the viewer's window caption says: the title the help project gives.
constexpr wchar_t kHelpTitle[] = L"Lumivista Help";

std::string ReadStream(IStorage* storage, const std::wstring& name) {
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(name.c_str(), nullptr, STGM_READ, 0, &stream)))
        return {};
    std::string bytes;
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, read);
    stream->Release();
    return bytes;
}

std::wstring HelpFile() {
    return lvtest::BesideTestExe(kHelpFileName);
}

std::wstring ItemText(HWND tree, HTREEITEM item) {
    wchar_t text[256] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// The help window of this process, once a request has opened it.
HWND HelpWindow() {
    return FindWindowW(L"HH Parent", kHelpTitle);
}

void CloseAllHelp() {
    WindowsSystemRequests(HelpFile()).ShowHelp(nullptr, {HelpCommand::Quit, 0, {}});
}

class HelpFileTest : public testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(kITStorage, nullptr, CLSCTX_INPROC_SERVER, kIITStorage,
                                                  reinterpret_cast<void**>(&its_)));
        ASSERT_HRESULT_SUCCEEDED(its_->StgOpenStorage(
            HelpFile().c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &storage_))
            << "the help file beside the program";
    }
    void TearDown() override {
        CloseAllHelp();
        // The storage first: Wine's reader frees its state with the factory.
        if (storage_)
            storage_->Release();
        if (its_)
            its_->Release();
        CoUninitialize();
    }
    // The <title> of a topic of the compiled file, read by the system's reader.
    std::string TopicTitle(const std::wstring& topic) {
        const std::string page = ReadStream(storage_, topic);
        const std::size_t start = page.find("<title>");
        const std::size_t end = page.find("</title>");
        if (start == std::string::npos || end == std::string::npos)
            return "<no topic " + std::string(topic.begin(), topic.end()) + ">";
        return page.substr(start + 7, end - start - 7);
    }

    // Both pointers own a reference from SetUp, given back in TearDown.
    IITStorage* its_ = nullptr;
    IStorage* storage_ = nullptr;
};

TEST_F(HelpFileTest, EveryContextTheProgramAsksForOpensItsTopic) {
    const std::vector<std::pair<DWORD, std::string>> contexts = {
        {PageHelpContext(1), "Desktop Icons"},
        {PageHelpContext(2), "Start Bar Menu Items"},
        {PageHelpContext(3), "Drives"},
        {PageHelpContext(4), "Folders"},
        {PageHelpContext(5), "Miscellaneous"},
        {PageHelpContext(6), "Cursors"},
        {PageHelpContext(7), "Desktop Animation"},
        {PageHelpContext(8), "Default System Icons"},
        {PageHelpContext(9), "Directories"},
        {PageHelpContext(10), "Internet Favorites"},
        {PageHelpContext(11), "Desktop Themes"},
        {PageHelpContext(12), "Desktop Controls"},
        {PageHelpContext(13), "Start-Up Options"},
        {PageHelpContext(14), "Interface"},
        {PageHelpContext(15), "Start Button"},
        {kAboutHelpContext, "About Lumivista"},
        {kUndoHelpContext, "Undo"},
    };
    for (const auto& [context, title] : contexts) {
        SCOPED_TRACE(context);
        const wchar_t* topic = HelpTopicOf(context);
        ASSERT_NE(topic, nullptr);
        EXPECT_EQ(TopicTitle(topic), title);
        // The program's own request, as F1 and the help buttons make it, opens the viewer.
        CloseAllHelp();
        ASSERT_EQ(HelpWindow(), nullptr);
        WindowsSystemRequests(HelpFile()).ShowHelp(nullptr, {HelpCommand::Context, context, {}});
        EXPECT_NE(HelpWindow(), nullptr);
    }
    EXPECT_EQ(PageHelpContext(15), 1900u);
}

TEST_F(HelpFileTest, AContextWithoutATopicOpensNothing) {
    for (DWORD context : {0u, 400u, 2000u, 1234u}) {
        SCOPED_TRACE(context);
        EXPECT_EQ(HelpTopicOf(context), nullptr);
        WindowsSystemRequests(HelpFile()).ShowHelp(nullptr, {HelpCommand::Context, context, {}});
        EXPECT_EQ(HelpWindow(), nullptr);
    }
}

TEST_F(HelpFileTest, TheViewerShowsTheContentsAndTheIndexOfTheFile) {
    WindowsSystemRequests(HelpFile()).ShowHelp(nullptr, {HelpCommand::Contents, 0, {}});
    HWND help = HelpWindow();
    ASSERT_NE(help, nullptr);
    // Contents, Index and Search.
    HWND tabs = lvtest::ChildOfClass(help, WC_TABCONTROLW);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);

    HWND contents = lvtest::ChildOfClass(help, WC_TREEVIEWW);
    ASSERT_NE(contents, nullptr);
    const std::vector<std::wstring> expected = {L"Lumivista Help",
                                                L"Desktop Icons",
                                                L"Start Bar Menu Items",
                                                L"Drives",
                                                L"Folders",
                                                L"Miscellaneous",
                                                L"Cursors",
                                                L"Desktop Animation",
                                                L"Default System Icons",
                                                L"Directories",
                                                L"Internet Favorites",
                                                L"Desktop Themes",
                                                L"Desktop Controls",
                                                L"Start-Up Options",
                                                L"Interface",
                                                L"Start Button",
                                                L"Undo",
                                                L"About Lumivista"};
    std::vector<std::wstring> shown;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(contents, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(
             SendMessageW(contents, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
        shown.push_back(ItemText(contents, item));
    EXPECT_EQ(shown, expected);

    // The keyword index: every page's name and the words a user looks for beside them.
    HWND index = lvtest::ChildOfClass(help, WC_LISTVIEWW);
    ASSERT_NE(index, nullptr);
    std::vector<std::wstring> keywords;
    const int count = static_cast<int>(SendMessageW(index, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(index, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        keywords.push_back(text);
    }
    for (const wchar_t* keyword : {L"Desktop Icons", L"Start Button", L"Undo", L"Cursor", L"Wallpaper",
                                   L"Icon cache", L"Shortcut overlay", L"Recycle Bin"}) {
        SCOPED_TRACE(testing::Message() << std::string(keyword, keyword + lstrlenW(keyword)));
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), keyword), keywords.end());
    }
    // The index opens where the program asks, at a keyword.
    CloseAllHelp();
    WindowsSystemRequests(HelpFile()).ShowHelp(nullptr, {HelpCommand::Index, 0, L"Cursor"});
    EXPECT_NE(HelpWindow(), nullptr);
}

TEST(HelpRequests, BecomeTheHtmlHelpCallsOfTheirKind) {
    struct Case {
        HelpRequest request;
        UINT command;
        DWORD_PTR number;
        const wchar_t* keyword;
    };
    const Case cases[] = {
        {{HelpCommand::Context, 1900, {}}, HH_DISPLAY_TOPIC, 0, L"topics/start_button.htm"},
        {{HelpCommand::ContextPopup, 207, {}}, HH_DISPLAY_TOPIC, 0, L"topics/undo.htm"},
        {{HelpCommand::Index, 0, L"cursor"}, HH_DISPLAY_INDEX, 0, L"cursor"},
        {{HelpCommand::Quit, 0, {}}, HH_CLOSE_ALL, 0, L""},
        {{HelpCommand::Contents, 55, {}}, HH_DISPLAY_TOPIC, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::optional<HtmlHelpCall> call = HtmlHelpCallFor(c.request);
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->command, c.command);
        EXPECT_EQ(call->number, c.number);
        EXPECT_EQ(call->keyword, c.keyword);
    }
    EXPECT_FALSE(HtmlHelpCallFor({HelpCommand::Context, 1234, {}}).has_value());
    EXPECT_FALSE(HtmlHelpCallFor({HelpCommand::ContextPopup, 0, {}}).has_value());
}

} // namespace
