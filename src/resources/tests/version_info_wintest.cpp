// The shipped programs name themselves: the version the update check compares, the product and
// its maker, as Explorer's properties, the installer and the package managers read them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "test_folders_win.h"
#include "update/update_check.h"

namespace zelk {
namespace {

// The file's version resource block; empty when it could not be read.
struct VersionInfo {
    std::vector<char> block;

    // Reads from the US English, Unicode string table; "<missing>" makes a failed lookup show up
    // plainly in the assertion output.
    std::string Text(const char* name) const {
        char* value = nullptr;
        UINT length = 0;
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
            return "<missing>";
        return std::string(value);
    }
    const VS_FIXEDFILEINFO* Fixed() const {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) return nullptr;
        // Null when the lookup fails or the block it returns is shorter than the structure.
        return length >= sizeof(VS_FIXEDFILEINFO) ? fixed : nullptr;
    }
};

// Asks for the size, then reads; when the read fails the block is cleared, so callers see the same
// empty block as for a file without version data.
VersionInfo ReadVersionInfo(const std::string& file) {
    VersionInfo info;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
    if (size == 0) return info;
    info.block.resize(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, info.block.data())) info.block.clear();
    return info;
}

// "1.1.3" as the four numbers of a fixed file version, the last one 0.
std::vector<DWORD> VersionNumbers(std::string_view text) {
    // Each digit extends the current number and a dot starts the next, then the list is padded to
    // four: "1.1.3" gives {1, 1, 3, 0}, "12.4" gives {12, 4, 0, 0}.
    std::vector<DWORD> numbers{0};
    for (char c : text) {
        if (c == '.') numbers.push_back(0);
        else numbers.back() = numbers.back() * 10 + static_cast<DWORD>(c - '0');
    }
    while (numbers.size() < 4) numbers.push_back(0);
    return numbers;
}

TEST(VersionInfo, EachShippedProgramCarriesTheUpdateChecksVersionAndItsNames) {
    const std::vector<DWORD> numbers = VersionNumbers(kZelkVersion);
    struct Case {
        const char* file;
        DWORD fileType;
    };
    for (const Case& c : {Case{"Zelk.exe", VFT_APP}, Case{"HookDLL.dll", VFT_DLL}}) {
        SCOPED_TRACE(c.file);
        const VersionInfo info = ReadVersionInfo(testing::DistFolder() + "\\" + c.file);
        ASSERT_FALSE(info.block.empty());
        const VS_FIXEDFILEINFO* fixed = info.Fixed();
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->dwFileType, c.fileType);
        // The MS words hold the first two numbers, high word first, and the LS words the last two;
        // file and product versions must both match.
        for (DWORD ms : {fixed->dwFileVersionMS, fixed->dwProductVersionMS}) {
            EXPECT_EQ(HIWORD(ms), numbers[0]);
            EXPECT_EQ(LOWORD(ms), numbers[1]);
        }
        for (DWORD ls : {fixed->dwFileVersionLS, fixed->dwProductVersionLS}) {
            EXPECT_EQ(HIWORD(ls), numbers[2]);
            EXPECT_EQ(LOWORD(ls), numbers[3]);
        }
        // The string versions must equal kZelkVersion's text exactly, not merely its numbers.
        EXPECT_EQ(info.Text("FileVersion"), kZelkVersion);
        EXPECT_EQ(info.Text("ProductVersion"), kZelkVersion);
        EXPECT_EQ(info.Text("ProductName"), "Zelk");
        EXPECT_EQ(info.Text("CompanyName"), "Tovira Software");
        EXPECT_EQ(info.Text("OriginalFilename"), c.file);
        EXPECT_NE(info.Text("LegalCopyright").find("Tovira Software"), std::string::npos);
        EXPECT_NE(info.Text("FileDescription").find("Zelk"), std::string::npos);
    }
}

// Stores the first group's name through the pointer passed in `found`; returning FALSE stops the
// enumeration after that first name.
BOOL CALLBACK NoteFirstIconGroup(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
    *reinterpret_cast<LPSTR*>(found) = name;
    return FALSE;  // the shell shows the first group
}

TEST(VersionInfo, ZelkExeShowsTheProgramIconInTheShell) {
    HMODULE image = LoadLibraryExA((testing::DistFolder() + "\\Zelk.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr);
    LPSTR first = nullptr;
    EnumResourceNamesA(image, RT_GROUP_ICON, &NoteFirstIconGroup, reinterpret_cast<LONG_PTR>(&first));
    // The program icon must be the first group and named by the integer IDI_ZELK; the check runs
    // before FreeLibrary, while a string name would still point into the loaded image.
    EXPECT_TRUE(first && IS_INTRESOURCE(first) && reinterpret_cast<ULONG_PTR>(first) == IDI_ZELK);
    FreeLibrary(image);
}

}  // namespace
}  // namespace zelk
