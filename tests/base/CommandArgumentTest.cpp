// One command-line argument, whatever the text: each case is split back with the system's
// own rule (CommandLineToArgvW) and must come back as exactly one argument.
#include "base/CommandLine.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <vector>

namespace {

std::vector<std::wstring> SplitBack(const std::wstring& argument) {
    std::wstring line = L"program.exe " + argument;
    int count = 0;
    wchar_t** parts = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> out;
    for (int i = 1; i < count; ++i)
        out.push_back(parts[i]);
    LocalFree(parts);
    return out;
}

TEST(CommandArgument, EveryTextComesBackAsOneArgument) {
    struct Case {
        std::wstring text;
        std::wstring quoted; // QuotedArgument
        std::wstring bare;   // BareArgument
        std::wstring readBack;
    };
    const Case cases[] = {
        {L"C:\\x.ico,3", L"\"C:\\x.ico,3\"", L"C:\\x.ico,3", L"C:\\x.ico,3"},
        {L"C:\\Program Files\\x.ico", L"\"C:\\Program Files\\x.ico\"", L"\"C:\\Program Files\\x.ico\"",
         L"C:\\Program Files\\x.ico"},
        // A quote inside would close the quoted part and let the rest become arguments.
        {L"C:\\a\" /s \"b.ico", L"\"C:\\a /s b.ico\"", L"\"C:\\a /s b.ico\"", L"C:\\a /s b.ico"},
        // A backslash before the closing quote would escape it.
        {L"C:\\folder\\", L"\"C:\\folder\\\\\"", L"C:\\folder\\", L"C:\\folder\\"},
        {L"D:\\my dir\\", L"\"D:\\my dir\\\\\"", L"\"D:\\my dir\\\\\"", L"D:\\my dir\\"},
        {L"tab\there", L"\"tab\there\"", L"\"tab\there\"", L"tab\there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(lv::QuotedArgument(c.text), c.quoted);
        EXPECT_EQ(lv::BareArgument(c.text), c.bare);
        for (const std::wstring& argument : {lv::QuotedArgument(c.text), lv::BareArgument(c.text)}) {
            std::vector<std::wstring> back = SplitBack(argument);
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0], c.readBack);
        }
    }
    EXPECT_EQ(lv::BareArgument(L""), L"");
    EXPECT_EQ(lv::QuotedArgument(L""), L"\"\"");
}

} // namespace
