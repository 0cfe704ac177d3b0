// The commit as a user without administrator rights meets it on Vista and later: the
// machine's keys read but refuse writing. (Wine grants every key to every user, so the
// tests hand the commit a rights check that refuses the machine's roots.)
#include "EditingFixture.h"

#include "controls/UserInterface.h"
#include "editing/CommitChanges.h"
#include "editing/IconEditing.h"
#include "support/ScriptedUserInterface.h"

namespace {

using namespace lv;
using lvtest::EditingTest;
using lvtest::GetRegString;
using lvtest::SetRegString;
using Kind = lvtest::ScriptedUserInterface::Kind;

constexpr wchar_t kMyComputer[] = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
constexpr wchar_t kControlPanel[] = L"{21EC2020-3AEA-1069-A2DD-08002B30309D}";
constexpr wchar_t kExplorer[] = L"software\\microsoft\\windows\\currentversion\\Explorer";
// Ends in a backslash so that a class key such as ".zip" can be appended directly; kExplorer has
// none, so its users add the separator themselves.
constexpr wchar_t kUserClasses[] = L"Software\\Classes\\";

// Judges by the root alone and ignores the key path, so keys below HKEY_CURRENT_USER pass while
// the two machine roots are refused.
bool UserRootsOnly(HKEY root, const std::wstring&) {
    return root != HKEY_LOCAL_MACHINE && root != HKEY_CLASSES_ROOT;
}

class CommitRightsTest : public EditingTest {
protected:
    CommitRightsTest() {
        // These rights are the starting point of each test in the fixture; a test that needs
        // others overwrites them before it calls Commit. SetRegString does not go through this
        // check, so machine keys can still be prepared.
        session_->rights.canWrite = UserRootsOnly;
        session_->rights.perUserClasses = true;
        SetRegString(HKEY_LOCAL_MACHINE, kExplorer, L"marker", L"1");
        // Gives My Computer a machine value to start from, so that reading "machine,0" after a
        // commit proves the value was left alone.
        SetRegString(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + kMyComputer + L"\\defaulticon", L"",
                     L"machine,0");
    }
    CommitOutcome Commit() { return CommitChanges(*session_, ui_, false, false); }
    // Desktop Icons with My Computer changed, Drives with its first drive changed.
    void ChangeMyComputerAndFloppy() {
        // Page and row decide where a change goes: ten entries put My Computer at row 4 of Desktop
        // Icons, and row 0 of Drives belongs to value "5" of "Shell Icons". The names are set
        // because the administrator question lists them.
        AddMany(DesktopIconsPage, 10);
        catalogue_->IconEntryAt(DesktopIconsPage, 4)->Name = L"My Computer";
        ApplyIconChoice(*session_, DesktopIconsPage, 4, {Library(), 1});
        AddMany(DrivesPage, 8);
        catalogue_->IconEntryAt(DrivesPage, 0)->Name = L"Floppy";
        ApplyIconChoice(*session_, DrivesPage, 0, {Library(), 2});
    }
    std::wstring FloppyShellIcon() {
        return GetRegString(HKEY_LOCAL_MACHINE, std::wstring(kExplorer) + L"\\Shell Icons", L"5");
    }
    // Reads the per-user copy of the class icon. The fixture does not create it, so "<absent>"
    // means that no commit wrote there.
    std::wstring UserMyComputer() {
        return GetRegString(HKEY_CURRENT_USER,
                            std::wstring(kUserClasses) + L"CLSID\\" + kMyComputer + L"\\defaulticon", L"");
    }
    lvtest::ScriptedUserInterface ui_;
};

TEST_F(CommitRightsTest, ClassesAndFileTypesGoToTheUsersOwnClassesWithoutAQuestion) {
    SetRegString(HKEY_CLASSES_ROOT, L"txtfile\\defaulticon", L"", L"machine,0");
    SetRegString(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + kControlPanel, L"", L"Control Panel");
    const std::wstring library = Library();
    AddMany(DesktopIconsPage, 10);
    ApplyIconChoice(*session_, DesktopIconsPage, 4, {library, 1});
    AddMany(FoldersPage, 4); // no "Shell Icons" entries: the classes come first
    // On a full page of eight, Control Panel is row 4; without the three "Shell Icons" rows ahead
    // of the classes it moves up to row 1.
    ApplyIconChoice(*session_, FoldersPage, 1, {library, 2});
    AddMany(MiscellaneousPage, 10);
    ApplyIconChoice(*session_, MiscellaneousPage, 9, {library, 3});
    IconRec& text = Add(SystemIconsPage, L"machine", 0);
    text.HomeKey = L"txtfile";
    ApplyIconChoice(*session_, SystemIconsPage, 0, {library, 4});

    const CommitOutcome outcome = Commit();
    EXPECT_TRUE(ui_.Requests().empty()) << "every change had a home this user may write";
    EXPECT_TRUE(outcome.needAdministrator.empty());
    struct Home {
        const wchar_t* key;
        int index;
    };
    // The four changes carry the indexes 1 to 4, so a value that landed in another change's key
    // would show. For ".zip" the value must be the library path followed by ",3".
    for (const Home& home :
         {Home{L"CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 1},
          Home{L"CLSID\\{21EC2020-3AEA-1069-A2DD-08002B30309D}", 2}, Home{L".zip", 3}, Home{L"txtfile", 4}}) {
        SCOPED_TRACE(home.key);
        EXPECT_EQ(
            GetRegString(HKEY_CURRENT_USER, kUserClasses + std::wstring(home.key) + L"\\defaulticon", L""),
            library + L"," + std::to_wstring(home.index));
    }
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + kMyComputer + L"\\defaulticon", L""),
              L"machine,0");
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"txtfile\\defaulticon", L""), L"machine,0");
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L".zip\\defaulticon", L""), L"<absent>");
    for (int page : {DesktopIconsPage, FoldersPage, MiscellaneousPage, SystemIconsPage})
        EXPECT_FALSE(flags_.PageChanged(page)) << page;
}

TEST_F(CommitRightsTest, ItemsNeedingAdministratorAreNamedOnceBeforeAnythingIsWritten) {
    ChangeMyComputerAndFloppy();
    ui_.QueueAnswer(kAnswerSecond);
    const CommitOutcome declined = Commit();
    ASSERT_EQ(ui_.RequestsOf(Kind::Question).size(), 1u);
    // Floppy alone is named: its home is below HKEY_LOCAL_MACHINE, while My Computer can go to the
    // user's own classes.
    EXPECT_EQ(ui_.RequestsOf(Kind::Question)[0].message, AdministratorRightsQuestion({L"Floppy"}));
    EXPECT_TRUE(declined.blocked);
    EXPECT_EQ(UserMyComputer(), L"<absent>") << "\"No\" writes nothing";
    EXPECT_EQ(FloppyShellIcon(), L"<absent>");
    EXPECT_TRUE(flags_.PageChanged(DesktopIconsPage));
    EXPECT_TRUE(flags_.PageChanged(DrivesPage));

    // The declined commit left both pages marked as changed, so the same changes are committed
    // again without being applied anew.
    ui_.QueueAnswer(kAnswerFirst);
    const CommitOutcome went = Commit();
    EXPECT_FALSE(went.blocked);
    EXPECT_EQ(went.needAdministrator, (std::vector<std::wstring>{L"Floppy"}));
    EXPECT_TRUE(went.failed.empty());
    EXPECT_NE(UserMyComputer(), L"<absent>") << "\"Yes\" writes what this user may";
    EXPECT_EQ(FloppyShellIcon(), L"<absent>");
    EXPECT_FALSE(flags_.PageChanged(DesktopIconsPage));
    EXPECT_TRUE(flags_.PageChanged(DrivesPage)) << "kept for a run with the rights";
    EXPECT_TRUE(ui_.RequestsOf(Kind::Alert).empty()) << "not named again after the commit";
}

TEST_F(CommitRightsTest, WhereTheSystemReadsNoPerUserClassesTheClassesNeedAdministratorToo) {
    session_->rights.perUserClasses = false; // NT 4 and 95 to Me
    ChangeMyComputerAndFloppy();
    ui_.QueueAnswer(kAnswerSecond);
    Commit();
    ASSERT_EQ(ui_.RequestsOf(Kind::Question).size(), 1u);
    // Without per-user classes My Computer has just its machine key left, which the rights check
    // refuses. The names follow page order, Desktop Icons before Drives.
    EXPECT_EQ(ui_.RequestsOf(Kind::Question)[0].message,
              AdministratorRightsQuestion({L"My Computer", L"Floppy"}));
}

TEST_F(CommitRightsTest, WithEveryKeyWritableNothingIsAskedAndTheMachineKeysAreWritten) {
    // Replaces the refusing check with the program's own, which grants the machine keys here. My
    // Computer then goes to HKEY_CLASSES_ROOT, and the absent user value shows that no second copy
    // is made.
    session_->rights.canWrite = WriteRights::KeyCanBeWritten;
    ChangeMyComputerAndFloppy();
    Commit();
    EXPECT_TRUE(ui_.Requests().empty());
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + kMyComputer + L"\\defaulticon", L""),
              Library() + L",1");
    EXPECT_EQ(FloppyShellIcon(), Library() + L",2");
    EXPECT_EQ(UserMyComputer(), L"<absent>");
}

} // namespace
