/*
 * Runs the seeding as a sequence of steps and writes numbered file types and classes under the
 * classes root. Seed creates one report and hands it to each step, so folders, counts and the
 * first failure gather there and come back to the caller. Seed tests no step's outcome itself, so
 * a recorded failure does not keep the next step from running.
 */
#include "SeedParts.h"

#include "base/Handles.h"
#include "base/PathText.h"

#include <cstdio>

namespace lvseed {

// Five digits is a minimum width: 42 gives .lvsyn00042, while 100000 keeps all six digits, so
// names stay distinct.
std::wstring SyntheticExtension(int n) {
    wchar_t text[32];
    std::swprintf(text, 32, L".lvsyn%05d", n);
    return text;
}

std::wstring SyntheticProgId(int n) {
    wchar_t text[48];
    std::swprintf(text, 48, L"LvSynthetic.Type%05d", n);
    return text;
}

// The last group is hexadecimal, unlike the decimal names above: n = 255 ends in 0000000000FF.
std::wstring SyntheticClsid(int n) {
    wchar_t text[48];
    std::swprintf(text, 48, L"{4C565359-4E00-0000-0000-%012X}", static_cast<unsigned>(n));
    return text;
}

void SeedSynthetic(const RegistryRoots& roots, int fileTypes, int classes, const std::wstring& iconsFolder,
                   SeedReport& report) {
    SeedWriter w(report);
    // One handle of the classes root for all the writes: the predefined handle is
    // resolved again on every call.
    lv::RegKey classesRoot;
    if (RegOpenKeyExW(roots.classes, L"", 0, KEY_ALL_ACCESS, classesRoot.put()) != ERROR_SUCCESS) {
        // Recorded as ERROR_CANTOPEN whatever code the open returned.
        w.Fail(ERROR_CANTOPEN, L"classes root");
        return;
    }
    HKEY classRoot = classesRoot.get();
    // Icon locations of every form the program meets: a module with an index, a
    // resource number, "%1", and an icon file.
    std::wstring icons[] = {
        L"%SystemRoot%\\system32\\shell32.dll,3",
        L"%SystemRoot%\\system32\\shell32.dll,-152",
        L"%1",
        L"%SystemRoot%\\explorer.exe,0",
        lv::JoinPath(iconsFolder, L"Blue Circle.ico") + L",0",
        L"\"C:\\Program Files\\Sandbox Tools\\tool.exe\",2",
    };
    const int iconCount = static_cast<int>(sizeof icons / sizeof icons[0]);
    for (int n = 1; n <= fileTypes; ++n) {
        std::wstring progId = SyntheticProgId(n);
        w.String(classRoot, SyntheticExtension(n), L"", progId);
        w.String(classRoot, progId, L"", L"Synthetic Type " + std::to_wstring(n));
        // The forms rotate: type 1 gets index 1 and type 6 wraps to index 0.
        w.String(classRoot, progId + L"\\DefaultIcon", L"", icons[n % iconCount]);
    }
    for (int n = 1; n <= classes; ++n) {
        std::wstring key = L"CLSID\\" + SyntheticClsid(n);
        w.String(classRoot, key, L"", L"Synthetic Class " + std::to_wstring(n));
        // Shifted by one against the types, so class 1 gets index 2, the "%1" form.
        w.String(classRoot, key + L"\\DefaultIcon", L"", icons[(n + 1) % iconCount]);
    }
}

SeedReport Seed(const SeedOptions& options) {
    SeedReport report;
    // Comes first because later steps use the folders in the report, such as report.icons, which
    // the synthetic step needs even with the shell part off.
    SeedFolders(options.filesRoot, report);
    if (options.shell) {
        SeedWriter writer(report);
        SeedFiles(report, writer);
        SeedShellRegistry(options.roots, report, writer);
    }
    if (options.extraFileTypes > 0 || options.extraClasses > 0)
        SeedSynthetic(options.roots, options.extraFileTypes, options.extraClasses, report.icons, report);
    return report;
}

} // namespace lvseed
