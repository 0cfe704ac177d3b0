/*
 * Loads the companion library from a given folder and resolves its exported names into the
 * function pointers the class calls through. Load has to run first; until then, and after a failed
 * load, the pointers are null and the calls do nothing. Problems are not thrown but gathered as
 * text in missing_.
 */
#include "companion/CompanionLibrary.h"

#include "companion/ProcessBitness.h"

namespace lv {

namespace {

// GetProcAddress hands back a generic pointer; the library's functions have the types of
// LVStartBtn.h.
template <typename Fn> Fn Bind(HMODULE module, const char* name, std::wstring& missingNames) {
    // An absent export appends its name to missingNames and yields null, so a run of calls builds
    // one list such as "HideDesktop, CheckDesktop".
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) {
        if (!missingNames.empty())
            missingNames += L", ";
        // Widening char by char is enough because the names passed in are plain ASCII literals.
        for (const char* p = name; *p; ++p)
            missingNames += static_cast<wchar_t>(*p);
        return nullptr;
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

} // namespace

void CompanionLibrary::Load(const std::wstring& folder) {
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    path += kCompanionFileName;
    if (!ThisBuildFitsWindows()) {
        missing_ = kWrongBuildMessage;
        return;
    }
    // The library is looked for beside the program only, never along the search path.
    module_.reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!module_) {
        missing_ = L"The file " + path +
                   L" is missing or cannot be loaded.\r"
                   L"Lumivista runs without it: the features that act on the desktop, the Start button "
                   L"and the animated icons have no effect.";
        return;
    }
    HMODULE m = module_.get();
    std::wstring names;
    using namespace lvcompanion;
    setHookProc_ = Bind<VoidFn>(m, "SetHookProc", names);
    removeHookProc_ = Bind<VoidFn>(m, "RemoveHookProc", names);
    hideDesktop_ = Bind<VoidFn>(m, "HideDesktop", names);
    showDesktop_ = Bind<VoidFn>(m, "ShowDesktop", names);
    checkDesktop_ = Bind<CheckDesktopFn>(m, "CheckDesktop", names);
    hideStartBtn_ = Bind<VoidFn>(m, "HideStartBtn", names);
    showStartBtn_ = Bind<VoidFn>(m, "ShowStartBtn", names);
    setStartBtn_ = Bind<VoidFn>(m, "SetStartBtn", names);
    saveIconPos_ = Bind<SlotFn>(m, "SaveIconPos", names);
    // GetProcAddress compares names case-sensitively, so this one has to stay in lower case like
    // the export itself.
    restoreIconPos_ = Bind<SlotFn>(m, "restoreiconpos", names);
    getIconTextColor_ = Bind<GetColorsFn>(m, "GetIconTextColor", names);
    setIconTextColor_ = Bind<SetColorsFn>(m, "SetIconTextColor", names);
    loadFirstAniIcons_ = Bind<VoidFn>(m, "LoadFirstAniIcons", names);
    reloadAniIcons_ = Bind<VoidFn>(m, "ReloadAniIcons", names);
    delAniIcon_ = Bind<SlotFn>(m, "DelAniIcon", names);
    resetAniTimer_ = Bind<SlotFn>(m, "ResetAniTimer", names);
    getIconFromList_ = Bind<SlotFn>(m, "GetIconFromList", names);
    // After a partial match the library stays loaded and the functions found stay bound, so
    // IsLoaded can be true while the report is not empty.
    if (!names.empty())
        missing_ = L"The file " + path + L" lacks the function(s) " + names +
                   L".\rLumivista runs without them: the features that need them have no effect.";
}

void CompanionLibrary::CheckDesktop(bool& visible) const {
    if (!checkDesktop_)
        return;
    // BOOL is an int and bool is not, so the answer goes through a local. Starting it at the
    // caller's value keeps visible unchanged when the export writes nothing.
    BOOL answer = visible ? TRUE : FALSE;
    checkDesktop_(&answer);
    visible = answer != FALSE;
}

void CompanionLibrary::GetIconTextColor(int& text, int& background) const {
    // Zeroed first because the export can return without writing, for instance when the list view
    // does not answer.
    text = 0;
    background = 0;
    if (getIconTextColor_)
        getIconTextColor_(&text, &background);
}

void CompanionLibrary::SetIconTextColor(int text, int background) const {
    if (setIconTextColor_)
        setIconTextColor_(text, background);
}

} // namespace lv
