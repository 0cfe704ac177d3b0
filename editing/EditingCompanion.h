// The companion library functions the icon editing calls, as one seam: the program binds it
// to the loaded library, tests to a recorder.
#pragma once

namespace lv {

class CompanionLibrary;

class EditingCompanion {
public:
    virtual ~EditingCompanion() = default;
    virtual void SetHookProc() = 0;
    virtual void RemoveHookProc() = 0;
    virtual void SaveIconPos(int slot) = 0;
    virtual void RestoreIconPos(int slot) = 0;
    virtual void ReloadAniIcons() = 0;
    virtual void DelAniIcon(int desktopIconIndex) = 0;
    virtual void GetIconFromList(int desktopIconIndex) = 0;
    virtual void SetStartBtn() = 0;
};

// Passes every call on to the library bound at start (calls the library lacks do nothing).
class LibraryEditingCompanion : public EditingCompanion {
public:
    explicit LibraryEditingCompanion(const CompanionLibrary& library) : library_(library) {}
    void SetHookProc() override;
    void RemoveHookProc() override;
    void SaveIconPos(int slot) override;
    void RestoreIconPos(int slot) override;
    void ReloadAniIcons() override;
    void DelAniIcon(int desktopIconIndex) override;
    void GetIconFromList(int desktopIconIndex) override;
    void SetStartBtn() override;

private:
    const CompanionLibrary& library_;
};

} // namespace lv
