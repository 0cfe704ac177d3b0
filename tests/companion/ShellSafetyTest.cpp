// What the companion library may never do to the shell, whatever the shell's state, the
// program's fate or the files named in the settings: write through freed memory, unmap
// its own code under the shell, let a file grow the shell's memory and GDI objects past a
// budget, leave its image slots behind, or read a file of the user's on the shell's own
// thread. Each case runs against the stand-in shell in another process.
#include "CompanionFixture.h"
#include "StandinProtocol.h"
#include "StandinShell.h"
#include "TestImages.h"

#include "companion/Agent.h"
#include "companion/SharedSection.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

namespace {

using lvtest::CompanionShell;
using lvtest::FourItems;
using lvtest::kPositions;
using lvtest::StandinShell;

// What the agent in the stand-in says it holds; -1 when there is no agent.
LRESULT AskAgent(UINT request) {
    HWND agent = FindWindowExW(HWND_MESSAGE, nullptr, lvcompanion::kAgentClass, nullptr);
    DWORD_PTR result = DWORD_PTR(-1);
    if (!agent || !SendMessageTimeoutW(agent, request, 0, 0, SMTO_BLOCK, 5000, &result))
        return -1;
    return LRESULT(result);
}

// The stand-in answers a plain message within the library's own limit.
bool Responsive(const StandinShell& shell) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(shell.ListView(), WM_NULL, 0, 0, SMTO_BLOCK, 2000, &ignored) != 0;
}

TEST_F(CompanionShell, AnswerAfterTheTimeLimitWritesIntoMemoryStillHeld) {
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    // The stand-in answers the first item's label a second after the caller gave up,
    // and then writes the label where the caller's pointer points.
    shell.Ask(standin::kAnswerLate, 3000);
    c.SaveIconPos(4);
    EXPECT_EQ(Get(kPositions, L"NumofItems 4"), L"<absent>");
    Sleep(2000);
    EXPECT_TRUE(shell.Alive());
    EXPECT_EQ(shell.Ask(standin::kFaultCount, 0), 0) << "the shell was handed memory the library had freed";
    EXPECT_TRUE(Responsive(shell));
    c.SaveIconPos(4);
    EXPECT_EQ(Get(kPositions, L"NumofItems 4"), L"4");
}

std::vector<lvtest::DesktopItem> AnimatedItems() {
    return {{L"One", 20, 20, L"#00ff00"}, {L"Two", 20, 120, L"#00ff00"}};
}

class ShellSafety : public CompanionShell {
protected:
    // An animation of two frames, red and blue, for item 1.
    void WriteSpinner(lvtest::ScratchFolder& folder) {
        lvtest::AniSpec spec;
        spec.frames = {lvtest::SolidIcoFile(RGB(255, 0, 0)), lvtest::SolidIcoFile(RGB(0, 0, 255))};
        spec.rate = 2;
        lvtest::WriteBytes(folder / L"spin.ani", lvtest::BuildAniFile(spec));
        Set(L"NumofAnis", L"1");
        Set(L"AniIconName1", folder / L"spin.ani");
        Set(L"DesktopIconIndex1", L"1");
    }
};

// Both frames show within a few seconds: the animation's code still runs in the shell.
bool StillAnimating(const StandinShell& shell) {
    std::set<COLORREF> seen;
    for (int i = 0; i < 100 && seen.size() < 2; ++i) {
        COLORREF pixel = shell.Probe(standin::kItemIconPixel, 1);
        if (pixel == RGB(255, 0, 0) || pixel == RGB(0, 0, 255))
            seen.insert(pixel);
        Sleep(30);
    }
    return seen.size() == 2;
}

TEST_F(ShellSafety, DetachAnsweredAfterTheHookWentLeavesTheLibraryLoaded) {
    lvtest::ScratchFolder folder;
    WriteSpinner(folder);
    StandinShell shell(AnimatedItems());
    ASSERT_TRUE(shell.Ready());
    c.SetHookProc();
    c.LoadFirstAniIcons();
    ASSERT_TRUE(StillAnimating(shell));
    // The shell is busy for three seconds, then Windows takes the hook's library away;
    // only then does the shell handle the detach request that timed out meanwhile.
    shell.Ask(standin::kReleaseCompanion, 3000);
    c.RemoveHookProc();
    Sleep(2000);
    EXPECT_TRUE(shell.Alive());
    EXPECT_TRUE(Responsive(shell));
    EXPECT_EQ(shell.Ask(standin::kCompanionCopies, 0), 1) << "the library was unloaded by its own agent";
}

TEST_F(CompanionShell, HostileFilesStayWithinTheShellsBudget) {
    lvtest::ScratchFolder folder;
    // A 4,096-frame file on two items, a frame claiming 20000 x 20000 pixels, and a
    // file at the frame limit that plays.
    lvtest::AniSpec many;
    many.frames.assign(4096, lvtest::SolidIcoFile(RGB(255, 0, 0), 16));
    lvtest::WriteBytes(folder / L"many.ani", lvtest::BuildAniFile(many));
    lvtest::AniSpec huge;
    huge.frames = {lvtest::PngIcoFile(20000, 20000), lvtest::SolidIcoFile(RGB(255, 0, 0))};
    lvtest::WriteBytes(folder / L"huge.ani", lvtest::BuildAniFile(huge));
    lvtest::AniSpec limit;
    for (int i = 0; i < 256; ++i)
        limit.frames.push_back(lvtest::SolidIcoFile(i % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255)));
    limit.rate = 2;
    lvtest::WriteBytes(folder / L"limit.ani", lvtest::BuildAniFile(limit));
    const std::pair<const wchar_t*, const wchar_t*> records[] = {
        {L"many.ani", L"0"}, {L"many.ani", L"1"}, {L"huge.ani", L"2"}, {L"limit.ani", L"3"}};
    Set(L"NumofAnis", L"4");
    for (int k = 0; k < 4; ++k) {
        Set(L"AniIconName" + std::to_wstring(k + 1), folder / records[k].first);
        Set(L"DesktopIconIndex" + std::to_wstring(k + 1), records[k].second);
    }
    // A 10000 x 10000 Start picture: its header says so, and one of 1 bit per pixel
    // that really holds them (12.5 MB).
    std::vector<std::uint8_t> declared = lvtest::SolidBmpFile(RGB(255, 0, 255), 16, 16);
    declared[18] = 0x10, declared[19] = 0x27, declared[22] = 0x10, declared[23] = 0x27; // 10000
    lvtest::WriteBytes(folder / L"declared.bmp", declared);
    Set(L"StartUse", L"1");
    Set(L"StartImage", folder / L"declared.bmp");

    StandinShell shell({{L"A", 20, 20, L"#00ff00"},
                        {L"B", 20, 120, L"#00ff00"},
                        {L"C", 120, 20, L"#00ff00"},
                        {L"D", 120, 120, L"#00ff00"}});
    ASSERT_TRUE(shell.Ready());
    const LRESULT before = shell.Ask(standin::kPrivateKilobytes, 0);
    c.SetHookProc();
    c.SetStartBtn();
    c.LoadFirstAniIcons();
    EXPECT_TRUE(Responsive(shell));

    // The refused files leave their items as they were; the one at the limit plays.
    for (int item : {0, 1, 2}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(shell.Probe(standin::kItemIconPixel, item), RGB(0, 255, 0));
    }
    std::set<COLORREF> seen;
    for (int i = 0; i < 100 && seen.size() < 2; ++i, Sleep(30))
        seen.insert(shell.Probe(standin::kItemIconPixel, 3));
    EXPECT_TRUE(seen.count(RGB(255, 0, 0)) && seen.count(RGB(0, 0, 255)));

    // Budgets: the agent holds at most 4 GDI objects (the frame canvas's two, the
    // button's font and picture), its frames at most 16 MB (here 256 x 5 KB), and the
    // shell's private memory grows by less than 64 MB.
    const LRESULT gdi = AskAgent(lvcompanion::kCountGdiObjects);
    EXPECT_GE(gdi, 0) << "no agent answered";
    EXPECT_LE(gdi, 4);
    EXPECT_EQ(AskAgent(lvcompanion::kCountFrameKilobytes), 1280);
    const LRESULT after = shell.Ask(standin::kPrivateKilobytes, 0);
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 64 * 1024) << before << " KB before, " << after << " KB after";

    // A real 10000 x 10000 picture of 1 bit per pixel: over the file limit, not read.
    std::vector<std::uint8_t> real = lvtest::SolidBmpFile(RGB(255, 0, 255), 8, 8);
    real[18] = 0x10, real[19] = 0x27, real[22] = 0x10, real[23] = 0x27;
    real[28] = 1;                                   // bits per pixel
    real.resize(62 + std::size_t(1252) * 10000, 0); // rows of 1250 bytes padded to 1252
    real[10] = 62;
    lvtest::WriteBytes(folder / L"real.bmp", real);
    Set(L"StartImage", folder / L"real.bmp");
    c.SetStartBtn();
    EXPECT_TRUE(Responsive(shell));
    EXPECT_LE(AskAgent(lvcompanion::kCountGdiObjects), 4);
    const LRESULT last = shell.Ask(standin::kPrivateKilobytes, 0);
    EXPECT_LT(last - before, 64 * 1024) << before << " KB before, " << last << " KB after";
    EXPECT_TRUE(shell.Alive());
}

// The shell rebuilds its icons into a new image list and destroys the old one: the
// animation must not write into the old list again (on Windows, memory already freed), and
// the item shows its own icon.
TEST_F(ShellSafety, ReplacedImageListIsNeverWrittenAgain) {
    lvtest::ScratchFolder folder;
    WriteSpinner(folder);
    StandinShell shell(AnimatedItems());
    ASSERT_TRUE(shell.Ready());
    c.SetHookProc();
    c.LoadFirstAniIcons();
    ASSERT_TRUE(StillAnimating(shell));
    ASSERT_EQ(shell.Ask(standin::kReplaceImageList, 0), 1);
    // Some fifteen steps of the animation, looked at often: the slot of the old list
    // alternates between the two frames, one of which it held when it was replaced.
    bool written = false;
    for (int i = 0; i < 10 && !written; ++i, Sleep(50))
        written = shell.Ask(standin::kOldImageListWritten, 0) == 1;
    EXPECT_FALSE(written) << "the animation wrote into the old list";
    EXPECT_TRUE(Eventually([&] { return shell.Probe(standin::kItemIconPixel, 1) == RGB(0, 255, 0); }))
        << "the item did not get its own icon back";
    EXPECT_FALSE(StillAnimating(shell));
    EXPECT_TRUE(Responsive(shell));
    // The next reload animates the new list.
    c.ReloadAniIcons();
    EXPECT_TRUE(StillAnimating(shell));
}

// Each run of the program adds an agent, which adds an image slot per animated item: what
// it added goes when it detaches.
TEST_F(ShellSafety, EveryRunGivesItsImageSlotsBack) {
    lvtest::ScratchFolder folder;
    WriteSpinner(folder);
    StandinShell shell(AnimatedItems());
    ASSERT_TRUE(shell.Ready());
    const LRESULT images = shell.Ask(standin::kImageCount, 0);
    ASSERT_EQ(images, 2);
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        c.SetHookProc();
        c.LoadFirstAniIcons();
        c.ReloadAniIcons();
        ASSERT_TRUE(StillAnimating(shell));
        EXPECT_EQ(shell.Ask(standin::kImageCount, 0), images + 1) << "one slot for the one animated item";
        c.RemoveHookProc();
        EXPECT_EQ(shell.Ask(standin::kImageCount, 0), images) << "the slot stayed in the shell's list";
        EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));
    }
}

// A file the user named may lie on a share that does not answer: it is read by the caller
// before the request goes to the shell, never by the shell's thread while it handles the
// request. Here the shell holds the request while the file is deleted; what the user
// chose is shown all the same.
TEST_F(ShellSafety, FilesTheUserNamedAreReadBeforeTheShellIsAsked) {
    lvtest::ScratchFolder folder;
    const std::wstring picture = folder / L"logo.bmp";
    lvtest::WriteBytes(picture, lvtest::SolidBmpFile(RGB(255, 0, 255), 16, 16));
    WriteSpinner(folder);
    Set(L"StartUse", L"1");
    Set(L"StartCaption", L"");
    Set(L"StartImage", picture);
    const LPARAM inPicture = MAKELPARAM(12, 13);
    struct Case {
        const char* name;
        UINT request;
        std::wstring file;
        std::function<void()> ask;
        std::function<bool(const StandinShell&)> shown; // waits a few seconds for it
    };
    const Case cases[] = {
        {"Start picture", lvcompanion::kApplyStartButton, picture, [this] { c.SetStartBtn(); },
         [&](const StandinShell& shell) {
             return Eventually(
                 [&] { return shell.Probe(standin::kStartButtonPixel, inPicture) == RGB(255, 0, 255); });
         }},
        {"animation", lvcompanion::kReloadAnimations, folder / L"spin.ani", [this] { c.ReloadAniIcons(); },
         [](const StandinShell& shell) { return StillAnimating(shell); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        lvtest::WriteBytes(
            folder / L"spin.ani", lvtest::BuildAniFile([] {
                lvtest::AniSpec spec;
                spec.frames = {lvtest::SolidIcoFile(RGB(255, 0, 0)), lvtest::SolidIcoFile(RGB(0, 0, 255))};
                spec.rate = 2;
                return spec;
            }()));
        lvtest::WriteBytes(picture, lvtest::SolidBmpFile(RGB(255, 0, 255), 16, 16));
        StandinShell shell(AnimatedItems());
        ASSERT_TRUE(shell.Ready());
        c.SetHookProc();
        {
            lvtest::HeldMessage held(shell, test.request);
            std::thread caller(test.ask);
            const bool came = held.WaitHeld(5000);
            EXPECT_TRUE(came) << "the request never reached the shell";
            EXPECT_TRUE(DeleteFileW(test.file.c_str()));
            held.GoOn();
            caller.join();
        }
        EXPECT_TRUE(test.shown(shell)) << "not shown";
        c.RemoveHookProc();
    }
}

// What an agent is handed is checked where it is read: a parcel whose sizes do not hold
// is refused whole, and the shell goes on as it was.
TEST_F(ShellSafety, AgentRefusesParcelsWhoseSizesDoNotHold) {
    StandinShell shell(AnimatedItems());
    ASSERT_TRUE(shell.Ready());
    c.SetHookProc();
    HWND agent = FindWindowExW(HWND_MESSAGE, nullptr, lvcompanion::kAgentClass, nullptr);
    ASSERT_TRUE(agent);
    auto u32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    };
    // A Start button parcel with a 60000 x 60000 picture and 16 bytes of pixels; animations
    // that claim 8 frames of 256 x 256 with four frames' bytes; a parcel length past the
    // section's end.
    std::vector<std::uint8_t> look;
    u32(look, 0x4E544253);
    for (int i = 0; i < 5; ++i)
        u32(look, 0);
    u32(look, 0); // caption
    u32(look, 0); // font name
    u32(look, 60000);
    u32(look, 60000);
    look.resize(look.size() + 16, 0xFF);
    std::vector<std::uint8_t> animations;
    u32(animations, 0x53494E41);
    u32(animations, 1);
    for (std::uint32_t v : {256u, 256u, 8u, 1u})
        u32(animations, v);
    animations.resize(animations.size() + 4 * 256 * 256 * 5, 0);
    struct Case {
        const char* name;
        UINT request;
        std::vector<std::uint8_t> parcel;
        std::size_t capacity;
        std::uint32_t claimedLength; // 0: the parcel's own
    };
    const Case cases[] = {
        {"picture larger than its bytes", lvcompanion::kApplyStartButton, look, 64 << 10, 0},
        {"frames past their bytes", lvcompanion::kReloadAnimations, animations, 2 << 20, 0},
        {"length past the section", lvcompanion::kApplyStartButton, look, 4096, 1u << 30},
    };
    const std::wstring text = shell.ButtonText();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        lvcompanion::SharedSection section = lvcompanion::SharedSection::Create(test.capacity);
        ASSERT_TRUE(section);
        ASSERT_TRUE(section.WriteParcel(test.parcel));
        if (test.claimedLength) {
            HANDLE mapping =
                OpenFileMappingW(FILE_MAP_WRITE, FALSE,
                                 (L"LVStartBtn Section " + std::to_wstring(GetCurrentProcessId()) + L"." +
                                  std::to_wstring(section.Number()))
                                     .c_str());
            ASSERT_TRUE(mapping);
            auto* view = static_cast<std::uint32_t*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 4));
            ASSERT_TRUE(view);
            *view = test.claimedLength;
            UnmapViewOfFile(view);
            CloseHandle(mapping);
        }
        DWORD_PTR answer = 7;
        ASSERT_TRUE(SendMessageTimeoutW(agent, test.request, WPARAM(GetCurrentProcessId()),
                                        LPARAM(section.Number()), SMTO_BLOCK, 5000, &answer));
        EXPECT_EQ(answer, 0u) << "the agent took it";
        EXPECT_TRUE(shell.Alive());
        EXPECT_TRUE(Responsive(shell));
        EXPECT_EQ(shell.ButtonText(), text);
        EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));
    }
}

} // namespace
