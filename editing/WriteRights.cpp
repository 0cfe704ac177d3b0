/*
 * Picks the registry home for a class's icon by asking the canWrite callback, so the choice
 * follows actual access and the callback can be replaced.
 */
#include "editing/WriteRights.h"

#include "base/RegIniFile.h"
#include "catalogue/ShellRegistry.h"

namespace lv {

bool WriteRights::KeyCanBeWritten(HKEY root, const std::wstring& key) {
    TRegIniFile reg;
    reg.RootKey(root);
    return reg.CanWrite(L"\\" + key);
}

ClassesHome ChooseClassesHome(const WriteRights& rights, const std::wstring& classesKey) {
    if (rights.canWrite(HKEY_CLASSES_ROOT, classesKey))
        return {HKEY_CLASSES_ROOT, classesKey, false};
    // For ".zip" this gives "Software\Classes\.zip" under the current user; the last fallback
    // keeps the machine key but flags it.
    if (rights.perUserClasses)
        return {HKEY_CURRENT_USER, L"Software\\Classes\\" + classesKey, false};
    return {HKEY_CLASSES_ROOT, classesKey, true};
}

bool ShellIconsWritable(const WriteRights& rights) {
    return rights.canWrite(HKEY_LOCAL_MACHINE, std::wstring(kExplorerKey) + L"\\Shell Icons");
}

} // namespace lv
