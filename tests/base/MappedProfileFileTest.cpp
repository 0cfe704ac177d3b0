// Profile files whose keys the system keeps in the registry (IniFileMapping): each form of
// mapping written through the program's layer, read back with the system's own profile
// reader (Wine's follows the same mapping), and what stays in the file. The machine's and
// the user's keys are redirected into a scratch key of the test's own.
#include "base/FileErrors.h"
#include "base/MappedProfileFile.h"
#include "base/ProfileFile.h"
#include "RegistryTestHelpers.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lv::MappedProfileFile;
using lvtest::GetRegString;
using lvtest::SetRegString;

const std::wstring kFileMapping = std::wstring(lv::kIniFileMappingKey) + L"\\lvmapped.ini";

std::wstring SystemRead(const std::wstring& path, const std::wstring& section, const std::wstring& key) {
    lv::ProfileFile::FlushCache();
    wchar_t value[512] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<absent>", value, 512, path.c_str());
    return value;
}

class MappedProfile : public testing::Test {
protected:
    MappedProfile() {
        registry_.Redirect(HKEY_LOCAL_MACHINE);
        registry_.Redirect(HKEY_CURRENT_USER);
    }
    std::wstring File() const { return folder_ / L"lvmapped.ini"; }

    lvtest::ScratchRegistry registry_;
    lvtest::ScratchFolder folder_;
};

TEST_F(MappedProfile, EachFormOfMappingIsWrittenWhereTheSystemReadsIt) {
    struct Mapping {
        std::wstring key; // below the file's mapping key
        std::wstring name;
        std::wstring location;
    };
    struct Case {
        const char* name;
        std::vector<Mapping> mappings;
        std::wstring section, key;
        HKEY root;            // where the value lands; null: nowhere in the registry
        std::wstring keyPath; // below root
        bool inFile;          // the file holds it too
        bool systemAgrees = true;
    };
    const Case cases[] = {
        {"a key of its own, as XP maps the screen saver",
         {{L"boot", L"SCRNSAVE.EXE", L"USR:Control Panel\\Desktop"}},
         L"boot",
         L"SCRNSAVE.EXE",
         HKEY_CURRENT_USER,
         L"Control Panel\\Desktop",
         false},
        {"the other keys of a section mapped key by key",
         {{L"boot", L"SCRNSAVE.EXE", L"USR:Control Panel\\Desktop"}, {L"boot", L"", L"SYS:LvTest\\boot"}},
         L"boot",
         L"shell",
         HKEY_LOCAL_MACHINE,
         L"Software\\LvTest\\boot",
         false},
        {"a section mapped key by key that does not map this key",
         {{L"boot", L"SCRNSAVE.EXE", L"USR:Control Panel\\Desktop"}},
         L"BOOT",
         L"shell",
         nullptr,
         L"",
         true},
        {"a whole section in one key, with a flag for the first logon",
         {{L"", L"whole", L"#USR:Software\\LvTest\\Whole"}},
         L"Whole",
         L"a",
         HKEY_CURRENT_USER,
         L"Software\\LvTest\\Whole",
         false},
        {"every other section below the file's own location",
         {{L"", L"", L"USR:Software\\LvTest\\All"}},
         L"other",
         L"b",
         HKEY_CURRENT_USER,
         L"Software\\LvTest\\All\\other",
         false},
        {"a file mapped, its section not",
         {{L"", L"whole", L"USR:Software\\LvTest\\Whole"}},
         L"other",
         L"c",
         nullptr,
         L"",
         true},
        {"no mapping for the file", {}, L"boot", L"SCRNSAVE.EXE", nullptr, L"", true},
        // Windows writes both; Wine's own profile functions write only the registry.
        {"\"!\": the registry and the file",
         {{L"", L"both", L"!USR:Software\\LvTest\\Both"}},
         L"both",
         L"d",
         HKEY_CURRENT_USER,
         L"Software\\LvTest\\Both",
         true},
        {"a root the system does not know",
         {{L"", L"odd", L"XYZ:Software\\LvTest\\Odd"}},
         L"odd",
         L"e",
         nullptr,
         L"",
         true,
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own for each case: Wine keeps the mapping of a file it has looked up.
        const std::wstring name = L"lvmapped" + std::to_wstring(++n) + L".ini";
        const std::wstring file = folder_ / name;
        const std::wstring fileMapping = std::wstring(lv::kIniFileMappingKey) + L"\\" + name;
        for (const Mapping& m : c.mappings)
            SetRegString(HKEY_LOCAL_MACHINE, m.key.empty() ? fileMapping : fileMapping + L"\\" + m.key,
                         m.name, m.location);
        const std::wstring value = L"C:\\PROGRA~1\\Savers\\case " + std::to_wstring(n) + L".scr";
        MappedProfileFile(file).WriteString(c.section, c.key, value);

        EXPECT_EQ(lv::ProfileFile(file).ReadString(c.section, c.key, L"<absent>"),
                  c.inFile ? value : L"<absent>");
        if (c.root) {
            EXPECT_EQ(GetRegString(c.root, c.keyPath, c.key), value);
        }
        EXPECT_EQ(MappedProfileFile(file).ReadString(c.section, c.key, L"<def>"), value);
        if (c.systemAgrees) {
            EXPECT_EQ(SystemRead(file, c.section, c.key), value)
                << "as the system's profile functions read it";
        }
    }
}

TEST_F(MappedProfile, AMappedValueTheRegistryLacksIsReadFromTheFileUnlessTheMappingForbidsIt) {
    folder_.WriteFile(L"lvmapped.ini", "[boot]\r\nSCRNSAVE.EXE=C:\\from the file.scr\r\n");
    SetRegString(HKEY_LOCAL_MACHINE, kFileMapping + L"\\boot", L"SCRNSAVE.EXE",
                 L"USR:Control Panel\\Desktop");
    EXPECT_EQ(MappedProfileFile(File()).ReadString(L"boot", L"SCRNSAVE.EXE", L"<def>"),
              L"C:\\from the file.scr");
    SetRegString(HKEY_LOCAL_MACHINE, kFileMapping + L"\\boot", L"SCRNSAVE.EXE",
                 L"@USR:Control Panel\\Desktop");
    EXPECT_EQ(MappedProfileFile(File()).ReadString(L"boot", L"SCRNSAVE.EXE", L"<def>"), L"<def>");
    // Once the registry holds it, the file is not read.
    SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"SCRNSAVE.EXE", L"C:\\from the registry.scr");
    EXPECT_EQ(MappedProfileFile(File()).ReadString(L"boot", L"SCRNSAVE.EXE", L"<def>"),
              L"C:\\from the registry.scr");
}

TEST_F(MappedProfile, AMappedValueKeepsItsTypeAndAFileThatCannotBeWrittenIsNamed) {
    SetRegString(HKEY_LOCAL_MACHINE, kFileMapping + L"\\boot", L"SCRNSAVE.EXE",
                 L"USR:Control Panel\\Desktop");
    lvtest::registry::SetRegText(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"SCRNSAVE.EXE", REG_EXPAND_SZ,
                                 L"%SystemRoot%\\old.scr");
    MappedProfileFile(File()).WriteString(L"boot", L"SCRNSAVE.EXE", L"%SystemRoot%\\new.scr");
    const lvtest::registry::Raw raw =
        lvtest::registry::GetRaw(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"SCRNSAVE.EXE");
    EXPECT_EQ(raw.type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"SCRNSAVE.EXE"),
              L"%SystemRoot%\\new.scr");

    // An unmapped key goes to the file, and a file that refuses raises with its name.
    folder_.WriteFile(L"lvmapped.ini", "[boot]\r\n");
    ASSERT_TRUE(SetFileAttributesW(File().c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        MappedProfileFile(File()).WriteString(L"boot", L"shell", L"Explorer.exe");
        ADD_FAILURE() << "no error";
    } catch (const lv::FileError& e) {
        EXPECT_EQ(e.Message(), L"Unable to write to " + File());
    }
    SetFileAttributesW(File().c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
