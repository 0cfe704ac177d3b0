// The program's help file, read back by the system's own HTML Help: every context number
// the program asks for opens a topic, and that topic is the one the context names.
#include "controls/HelpTopics.h"
#include "controls/SystemRequests.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <htmlhelp.h>
#include <objbase.h>

#include <cstring>
#include <map>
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

// Returns the whole stream as raw bytes, zeros included. A stream that can't be opened gives an
// empty string, so callers can't tell a missing stream from an empty one.
std::string ReadStream(IStorage* storage, const wchar_t* name) {
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(name, nullptr, STGM_READ, 0, &stream)))
        return {};
    std::string bytes;
    char buffer[4096];
    ULONG read = 0;
    // The end of a stream can come as a success code with no bytes, so the count has to end the
    // loop as well as the result.
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, read);
    stream->Release();
    return bytes;
}

std::wstring HelpFile() {
    return lvtest::BesideTestExe(kHelpFileName);
}

class HelpFileTest : public testing::Test {
protected:
    // COM must be started on this thread before the reader can be created. If an ASSERT here
    // fails, the test body is skipped but TearDown still runs, which is why it checks both
    // pointers for null.
    void SetUp() override {
        CoInitialize(nullptr);
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(kITStorage, nullptr, CLSCTX_INPROC_SERVER, kIITStorage,
                                                  reinterpret_cast<void**>(&its_)));
        ASSERT_HRESULT_SUCCEEDED(its_->StgOpenStorage(
            HelpFile().c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &storage_))
            << "the help file beside the program";
    }
    void TearDown() override {
        // The storage first: Wine's reader frees its state with the factory.
        if (storage_)
            storage_->Release();
        if (its_)
            its_->Release();
        // Comes last, since both interfaces must be released while COM is still running on the
        // thread.
        CoUninitialize();
    }
    // Context number to the topic file #IVB names for it (through #STRINGS).
    std::map<DWORD, std::string> Contexts() {
        const std::string ivb = ReadStream(storage_, L"#IVB");
        const std::string strings = ReadStream(storage_, L"#STRINGS");
        std::map<DWORD, std::string> out;
        if (ivb.size() < 4)
            return out;
        // The stream starts with the byte length of the table, followed by entries of eight bytes:
        // a context number, then an offset into #STRINGS.
        DWORD size = 0;
        std::memcpy(&size, ivb.data(), 4);
        // Stops at the stated length or at the bytes really read, whichever ends first, and skips
        // an incomplete last entry. With a length of 16 the entries start at 4 and 12; at 20 the
        // test 28 <= 20 fails.
        for (std::size_t at = 4; at + 8 <= 4 + size && at + 8 <= ivb.size(); at += 8) {
            DWORD number = 0, offset = 0;
            // Copied out byte by byte because the string's buffer promises no alignment for a
            // DWORD.
            std::memcpy(&number, ivb.data() + at, 4);
            std::memcpy(&offset, ivb.data() + at + 4, 4);
            // An offset past the end of #STRINGS is skipped. Otherwise the name runs from the
            // offset to the next zero byte, and the string's own terminator ends the last one. If
            // a number occurs twice, the later entry wins.
            if (offset < strings.size())
                out[number] = strings.c_str() + offset;
        }
        return out;
    }
    std::string TopicTitle(const std::string& file) {
        // Widens the name one char at a time, which is right for ASCII names but not for UTF-8
        // ones.
        const std::string page = ReadStream(storage_, std::wstring(file.begin(), file.end()).c_str());
        const std::size_t start = page.find("<title>");
        const std::size_t end = page.find("</title>");
        // The placeholder makes the title comparison fail with a readable value; it also covers a
        // page that is missing, since that reads as empty.
        if (start == std::string::npos || end == std::string::npos)
            return "<no title>";
        // 7 is the length of "<title>". For "<title>Undo</title>" start is 0 and end is 11, so
        // four characters are taken from position 7: "Undo".
        return page.substr(start + 7, end - start - 7);
    }

    // Both pointers own a reference from SetUp, given back in TearDown.
    IITStorage* its_ = nullptr;
    IStorage* storage_ = nullptr;
};

TEST_F(HelpFileTest, EveryContextTheProgramAsksForNamesItsTopic) {
    const std::map<DWORD, std::string> contexts = Contexts();
    const std::vector<std::pair<DWORD, std::string>> expected = {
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
    // The loop below finds missing contexts; the equal count shows up extra ones in the help file,
    // as long as the expected numbers differ from one another.
    EXPECT_EQ(contexts.size(), expected.size());
    for (const auto& [number, title] : expected) {
        SCOPED_TRACE(number);
        auto found = contexts.find(number);
        // Must stop the test here, because found is dereferenced next.
        ASSERT_NE(found, contexts.end());
        // #IVB names the topic without a leading slash, while its stream is opened by a path from
        // the root of the storage.
        EXPECT_EQ(TopicTitle("/" + found->second), title);
    }
    // Ties the page numbering to a fixed value, which the table alone doesn't do: it takes both
    // sides' numbers from PageHelpContext.
    EXPECT_EQ(PageHelpContext(15), 1900u);
}

TEST_F(HelpFileTest, HtmlHelpOpensAWindowForEachContextAndNoneForAnUnknownOne) {
    // Straight through the system's HTML Help, as the program calls it.
    HMODULE hhctrl = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ASSERT_NE(hhctrl, nullptr);
    using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
    // The step through void* avoids a compiler warning about casting between unlike function
    // types.
    auto htmlHelp =
        reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(hhctrl, "HtmlHelpW")));
    ASSERT_NE(htmlHelp, nullptr);
    for (DWORD context : {PageHelpContext(1), PageHelpContext(15), kAboutHelpContext, kUndoHelpContext}) {
        SCOPED_TRACE(context);
        HWND window = htmlHelp(nullptr, HelpFile().c_str(), HH_HELP_CONTEXT, context);
        ASSERT_NE(window, nullptr);
        wchar_t title[128] = {};
        GetWindowTextW(window, title, 128);
        EXPECT_STREQ(title, L"Lumivista Help");
    }
    EXPECT_EQ(htmlHelp(nullptr, HelpFile().c_str(), HH_HELP_CONTEXT, 1234), nullptr);
    // The program's own way closes them all again.
    WindowsSystemRequests(HelpFile()).ShowHelp(nullptr, {HelpCommand::Quit, 0, {}});
}

// Context and ContextPopup end in the same HTML Help command, differing here just in the number.
// Contents opens the default topic, so its 55 is dropped and the call carries 0; the keyword is
// passed on for Index.
TEST(HelpRequests, BecomeTheHtmlHelpCallsOfTheirKind) {
    struct Case {
        HelpRequest request;
        UINT command;
        DWORD_PTR number;
        const wchar_t* keyword;
    };
    const Case cases[] = {
        {{HelpCommand::Context, 1900, {}}, HH_HELP_CONTEXT, 1900, L""},
        {{HelpCommand::ContextPopup, 207, {}}, HH_HELP_CONTEXT, 207, L""},
        {{HelpCommand::Index, 0, L"cursor"}, HH_DISPLAY_INDEX, 0, L"cursor"},
        {{HelpCommand::Quit, 0, {}}, HH_CLOSE_ALL, 0, L""},
        {{HelpCommand::Contents, 55, {}}, HH_DISPLAY_TOPIC, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        HtmlHelpCall call = HtmlHelpCallFor(c.request);
        EXPECT_EQ(call.command, c.command);
        EXPECT_EQ(call.number, c.number);
        EXPECT_EQ(call.keyword, c.keyword);
    }
}

} // namespace
