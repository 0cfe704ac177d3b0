/*
 * Pins the strings that the file tree list keeps for its rows, and the helpers that choose picture
 * numbers, letter case and file masks. An entry is turned into one text and parsed back, with a
 * flag that says whether the text is in the plain or the tree form. The tree form marks folders
 * and files inside the path, and a further order form makes an ordinary string sort give the tree
 * order. The tests work on made-up paths and need no such files on disk.
 */
#include "folders/ExtensionGroups.h"
#include "folders/ListText.h"
#include "folders/TreeEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using lv::TreeEntry;

TEST(TreeEntry, TextHoldsEveryFieldAtItsWidthAndReadsBack) {
    TreeEntry e;
    e.kind = lv::kFileEntry;
    e.path = L"C:\\WINDOWS\\WIN.INI";
    e.image = 43;
    e.attributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY;
    e.date = 0x2A5C6B21;
    e.size = 1234;
    // The head is the kind letter and a sort key of fifteen digits. After the bar, picture 43 is
    // the character 48 + 43 = 91, "[". Then come the attributes 1 + 32 = 33, the date 0x2A5C6B21 =
    // 710699809 and the size 1234, padded with zeros.
    EXPECT_EQ(lv::EntryText(e), L"H000000000000000C:\\WINDOWS\\WIN.INI|[000033007106998090000000123400");
    auto back = lv::ParseEntryText(lv::EntryText(e), false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, e.kind);
    EXPECT_EQ(back->path, e.path);
    EXPECT_EQ(back->image, 43);
    EXPECT_EQ(back->attributes, e.attributes);
    EXPECT_EQ(back->date, e.date);
    EXPECT_EQ(back->size, 1234u);

    // In the tree a file's text starts with G and carries H and its key in the path.
    e.inTree = true;
    e.open = false;
    e.level = 12; // deeper than one digit still reads back
    const std::wstring text = lv::EntryText(e);
    // The head takes 16 characters and "C:\GWINDOWS\H0" another 14, which reaches just to the
    // first digit of the file's key. The leading G does not say that this is a file; the parser
    // has to learn that from the H in the path.
    EXPECT_EQ(text.substr(0, 16 + 14), L"G000000000000000C:\\GWINDOWS\\H0");
    back = lv::ParseEntryText(text, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, lv::kFileEntry);
    EXPECT_EQ(back->path, e.path);
    EXPECT_EQ(back->level, 12);

    // A text without the bar and its fields, and one with too short a head, are refused rather
    // than read in part.
    EXPECT_FALSE(lv::ParseEntryText(L"G000000000000000C:\\x", false));
    EXPECT_FALSE(lv::ParseEntryText(L"G0|", false));
}

TEST(TreeEntry, TreeFormMarksFoldersAndFiles) {
    // The key is as wide as the one SortKeyOf gives, so that keys compare as text in the order of
    // their numbers.
    const std::wstring key(15, L'0');
    EXPECT_EQ(lv::TreePathForm(L"C:\\WINDOWS\\SYSTEM\\", false, 0), L"C:\\GWINDOWS\\GSYSTEM\\");
    EXPECT_EQ(lv::TreePathForm(L"C:\\WINDOWS\\WIN.INI", true, 0), L"C:\\GWINDOWS\\H" + key + L"WIN.INI");
    EXPECT_EQ(lv::TreePathForm(L"C:\\A\\B.TXT", true, 42), L"C:\\GA\\H000000000000042B.TXT");
    EXPECT_EQ(lv::SortKeyOf(12345), L"000000000012345");
    EXPECT_EQ(lv::PathFromTreeForm(L"C:\\GWINDOWS\\GSYSTEM\\"), L"C:\\WINDOWS\\SYSTEM\\");
    EXPECT_EQ(lv::PathFromTreeForm(L"C:\\GWINDOWS\\H" + key + L"WIN.INI"), L"C:\\WINDOWS\\WIN.INI");
    // Just one mark is taken off a folder name: a name with a G of its own keeps it.
    EXPECT_EQ(lv::PathFromTreeForm(L"C:\\GGames\\"), L"C:\\Games\\");
    EXPECT_EQ(lv::KindFromTreeForm(L"C:\\GWINDOWS\\GSYSTEM\\"), L'G');
    EXPECT_EQ(lv::KindFromTreeForm(L"C:\\GWINDOWS\\H" + key + L"WIN.INI"), L'H');
}

// Sorting the texts gives the tree: every folder directly under its parent, its subfolders
// before its files, and nothing of another folder in between.
TEST(TreeEntry, SortedTextsGiveTheTreeOrder) {
    auto folder = [](const wchar_t* path) {
        TreeEntry e;
        e.kind = lv::kFolderEntry;
        e.inTree = true;
        e.path = path;
        return e;
    };
    auto file = [](const wchar_t* path) {
        TreeEntry e = {};
        e.kind = lv::kFileEntry;
        e.inTree = true;
        e.path = path;
        return e;
    };
    TreeEntry drive;
    drive.kind = lv::kDriveEntry;
    drive.path = L"c:";
    drive.inTree = true;
    const std::vector<TreeEntry> expected = {
        drive,
        folder(L"c:\\top\\"),
        folder(L"c:\\top\\a\\"),
        folder(L"c:\\top\\a\\deep\\"),
        file(L"c:\\top\\a\\z.txt"),
        folder(L"C:\\Top\\b\\"), // the folder part keeps the case the system reported
        file(L"c:\\top\\x"),
        file(L"c:\\top\\y.txt"),
        folder(L"c:\\top2\\"),
        folder(L"c:\\top_x\\"),
    };
    std::vector<std::wstring> orders;
    for (const TreeEntry& e : expected)
        orders.push_back(lv::OrderForm(e));
    // The expected list is already in tree order, so sorting a copy must change nothing.
    std::vector<std::wstring> sorted = orders;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, orders);
}

TEST(ExtensionGroups, ImageNumbersByExtension) {
    struct Case {
        const wchar_t* name;
        int image;
    } cases[] = {
        {L"setup.EXE", 10}, {L"a.lnk", 10},         {L"photo.bmp", 18}, {L"x.st", 18},      {L"scan.tif", 9},
        {L"a.ai", 11},      {L"a.zip", 12},         {L"a.db", 16},      {L"old.$$$", 17},   {L"a.txt", 19},
        {L"a.wp", 19},      {L"main.c", 26},        {L"main.cpp", 26},  {L"page.html", 34}, {L"page.htm", 34},
        {L"a.ico", 33},     {L"a.ani", 31},         {L"a.icl", 32},     {L"win.ini", 43},   {L"x.inf", 43},
        {L"readme", 9},     {L"dir.v1\\readme", 9}, {L"a.jpeg", 9},     {L"a.pcx", 42},     {L"a.dll", 23},
    };
    // The dot in dir.v1 belongs to the folder, so that name counts as having no extension and gets
    // 9, like readme.
    for (const Case& c : cases)
        EXPECT_EQ(lv::ImageForFileName(c.name), c.image) << std::wstring(c.name).size() << " " << c.image;
    // The result is four characters long in these cases: short extensions are filled up with dots
    // and long ones cut, so html and htm become the same.
    EXPECT_EQ(lv::FourCharacterExtension(L"a.c"), L".C..");
    EXPECT_EQ(lv::FourCharacterExtension(L"a.html"), L".HTM");
    EXPECT_EQ(lv::FourCharacterExtension(L"readme"), L"....");
}

TEST(ListText, TextCaseAndMasks) {
    using lv::TTextCase;
    EXPECT_EQ(lv::ApplyTextCase(L"My Documents\\ReadMe.TXT", TTextCase::tcLowerCase),
              L"my documents\\readme.txt");
    EXPECT_EQ(lv::ApplyTextCase(L"my documents", TTextCase::tcUpperCase), L"MY DOCUMENTS");
    // The first letter of each word becomes a capital and the rest small; the extension after the
    // dot stays small.
    EXPECT_EQ(lv::ApplyTextCase(L"mY doCUMENTS\\reAdme.txt", TTextCase::tcAuto), L"My Documents\\Readme.txt");
    EXPECT_EQ(lv::ApplyTextCase(L"MiXed", TTextCase::tcNone), L"MiXed");
    EXPECT_EQ(lv::DriveLetterCase(L'C', TTextCase::tcLowerCase), L'c');
    EXPECT_EQ(lv::DriveLetterCase(L'c', TTextCase::tcAuto), L'C');
    // A drive letter becomes a capital even with tcNone, which leaves other text as it is.
    EXPECT_EQ(lv::DriveLetterCase(L'c', TTextCase::tcNone), L'C');

    EXPECT_EQ(lv::ParseFileMasks(L"*.ico *.cur,*.ani"),
              (std::vector<std::wstring>{L"*.ico", L"*.cur", L"*.ani"}));
    // Inside quotes, blanks and commas belong to the mask; the quotes themselves are dropped.
    EXPECT_EQ(lv::ParseFileMasks(L"\"my file, 2.txt\" *.url"),
              (std::vector<std::wstring>{L"my file, 2.txt", L"*.url"}));
    // Separators alone name no mask, and the result falls back to all files.
    EXPECT_EQ(lv::ParseFileMasks(L" , "), std::vector<std::wstring>{L"*.*"});
}

} // namespace
