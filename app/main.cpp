// The program's entry: the companion library's hook, the single-instance test, the
// command line and the stored silent-start choice, the loading window, the main window,
// then the message loop or, for a run-then-exit start, the closing at once.
#include "app/ApplicationWindow.h"
#include "app/CommandLineUserInterface.h"
#include "app/LookCommands.h"
#include "looks/LookOpening.h"
#include "app/HomeDirectory.h"
#include "app/UndoAllChanges.h"
#include "base/ChangeJournal.h"
#include "base/SystemChanges.h"
#include "companion/CompanionLibrary.h"
#include "companion/ProcessBitness.h"
#include "base/MessagePump.h"
#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "app/LoadingForm.h"
#include "app/MainForm.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"
#include "app/StartOptions.h"
#include "base/CommandLine.h"
#include "base/ConsoleOutput.h"
#include "controls/AlertDialog.h"
#include "controls/DialogUserInterface.h"
#include "controls/ErrorReporting.h"
#include "controls/SystemRequests.h"

#include <memory>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace lv;
    RememberApplicationTitle(L"Lumivista");
    if (!ThisBuildFitsWindows()) {
        MessageBoxW(nullptr, kWrongBuildMessage, kWrongBuildCaption, MB_OK | MB_ICONSTOP);
        return 1;
    }
    CompanionLibrary companion;
    companion.Load(ProgramFolder());

    // 1 to 4: the hook, and a running instance told of this start.
    companion.SetHookProc();
    HWND running = FindRunningInstance();
    bool anotherInstance = running != nullptr;
    if (anotherInstance) {
        TellRunningInstance(running);
        ProcessMessages();
    }
    companion.SetHookProc();

    // 5 to 8: the switches, then the stored silent-start choice.
    StartFlags flags;
    StartOptions options = ParseStartOptions(ProcessArguments(), anotherInstance);
    // "/apply" with a file that is no look ends here, before even the settings store is
    // opened: nothing at all is written.
    if (options.applyLook) {
        const std::wstring refusal =
            options.applyLook->empty() ? L"no file was named." : CheckLookFile(*options.applyLook);
        if (!refusal.empty()) {
            for (const std::wstring& line : MessageLines(LookRefusedMessage(*options.applyLook, refusal)))
                PrintLine(line);
            companion.RemoveHookProc();
            return static_cast<int>(LookResult::NotALook);
        }
    }
    flags.silentStart = options.silent;
    flags.exitAfterStart = options.exitAfterStart;
    std::wstring skinFile;
    {
        TRegIniFile store(kSettingsKey);
        flags.silentStart = ReadBoolSetting(store, Setting::RunSilent, flags.silentStart);
        skinFile = ReadTextSetting(store, Setting::InterfaceSkin, L"");
    }

    // 9: the application window.
    ApplicationWindow application(instance);
    ProcessMessages();

    // "/undoall": everything put back, with no window of the program's own.
    if (options.undoAll) {
        TRegIniFile store(kSettingsKey);
        ChangeJournal journal(ChooseHomeDirectory(store, AppDataFolder(), ProgramFolder()).path);
        UseChangeJournal(&journal);
        DialogUserInterface ui;
        InstallUserInterface(&ui);
        CreateAlertDialog();
        const int code = RunUndoAllCommand(journal, ui, companion, options.undoAllWithoutQuestion);
        DestroyAlertDialog();
        UseChangeJournal(nullptr);
        companion.RemoveHookProc();
        return code;
    }

    // "/savelook FILE": the look in force written to FILE, with no window.
    if (options.saveLook) {
        TRegIniFile store(kSettingsKey);
        const std::wstring home = ChooseHomeDirectory(store, AppDataFolder(), ProgramFolder()).path;
        ChangeJournal journal(home);
        UseChangeJournal(&journal);
        const int code = RunSaveLookCommand(*options.saveLook, companion, journal, kSettingsKey, home);
        UseChangeJournal(nullptr);
        companion.RemoveHookProc();
        return code;
    }

    // "/apply FILE": the look applied by the main window as "Open Look…" applies it, the
    // window made, loaded and closed without being shown, and nothing asked: what would be
    // asked or shown is printed.
    if (options.applyLook) {
        CommandLineUserInterface commandLine;
        InstallUserInterface(&commandLine);
        WindowsSystemRequests system(JoinPath(ProgramFolder(), kHelpFileName));
        TMainForm::RegisterClasses(instance);
        TMainForm form({flags, options, companion, commandLine, system, kSettingsKey});
        if (!form.Create(application.Handle()))
            return static_cast<int>(LookResult::NotAllWritten);
        form.Load();
        if (!companion.MissingReport().empty())
            commandLine.ShowAlert(L"Lumivista", companion.MissingReport());
        const int code = form.ApplyLookCommand(*options.applyLook);
        form.Close();
        return code;
    }

    // 10: the loading window, while a start that shows no window does its work; a start
    // that stays shows its main window at once instead, and loads with it in view.
    TLoadingForm::RegisterClasses(instance);
    std::unique_ptr<TLoadingForm> loading;
    if (!flags.silentStart && flags.exitAfterStart) {
        loading = std::make_unique<TLoadingForm>(flags, skinFile);
        loading->Show();
    }

    // 11: the main window and, for a start that closes at once, the loading of its
    // settings; the alert dialog lives from here on.
    DialogUserInterface ui;
    InstallUserInterface(&ui);
    WindowsSystemRequests system(JoinPath(ProgramFolder(), kHelpFileName));
    TMainForm::RegisterClasses(instance);
    TMainForm form({flags, options, companion, ui, system, kSettingsKey});
    if (!form.Create(application.Handle()))
        return 1;
    if (flags.exitAfterStart)
        form.Load();
    CreateAlertDialog();

    // 12: a key waiting for the loading window is handled before the window goes.
    ProcessMessages();
    loading.reset();

    // 13: close at once, or run until the window closes.
    if (flags.exitAfterStart) {
        if (!companion.MissingReport().empty())
            ui.ShowAlert(L"Lumivista", companion.MissingReport());
        form.Close();
    } else {
        form.Show();
        if (!companion.MissingReport().empty())
            ui.ShowAlert(L"Lumivista", companion.MissingReport());
        RunMessageLoop(form);
    }
    DestroyAlertDialog();
    return 0;
}
