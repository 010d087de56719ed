// The application manifest Zelk.exe carries: its texts are UTF-8 inside, so the ANSI calls must
// speak UTF-8, and long paths are welcome.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/wide_text_win.h"
#include "test_folders_win.h"

namespace zelk {
namespace {

std::string ManifestIn(HMODULE image) {
    HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL loaded = found ? LoadResource(image, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(image, found)) : std::string();
}

std::string ManifestOf(const std::string& file) {
    HMODULE image = LoadLibraryExW(Widen(file).c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!image) return {};
    std::string text = ManifestIn(image);
    FreeLibrary(image);
    return text;
}

// Where `part` starts at or after `from`; npos when it is not there.
size_t FindFrom(std::string_view text, std::string_view part, size_t from) {
    return from == std::string_view::npos ? from : text.find(part, from);
}

TEST(Manifest, DeclaresUtf8AsTheCodePageAndLongPathsInTheWindowsSettings) {
    const std::string manifest = ManifestOf(testing::DistFolder() + "\\Zelk.exe");
    ASSERT_FALSE(manifest.empty());
    // Both settings count only inside <application><windowsSettings> of the asm.v3 namespace and
    // each with its own namespace.
    const size_t application = FindFrom(manifest, "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">", 0);
    const size_t settings = FindFrom(manifest, "<windowsSettings>", application);
    const size_t settingsEnd = FindFrom(manifest, "</windowsSettings>", settings);
    ASSERT_NE(settingsEnd, std::string::npos) << manifest;
    EXPECT_NE(FindFrom(manifest, "</application>", settingsEnd), std::string::npos);
    const std::string_view inside = std::string_view(manifest).substr(settings, settingsEnd - settings);
    EXPECT_NE(inside.find("<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
                          "UTF-8</activeCodePage>"),
              std::string_view::npos)
        << manifest;
    EXPECT_NE(inside.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                          "true</longPathAware>"),
              std::string_view::npos)
        << manifest;
}

// This test program carries the same manifest resource as Zelk.exe, so the loader's reading of
// it shows here: the ANSI calls speak UTF-8.
TEST(Manifest, TheProgramCarryingItRunsWithTheUtf8CodePage) {
    EXPECT_EQ(ManifestIn(GetModuleHandleW(nullptr)), ManifestOf(testing::DistFolder() + "\\Zelk.exe"));
    EXPECT_EQ(GetACP(), 65001u);
    // A window title set through the ANSI call arrives as the very characters.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetWindowTextA(window, "\xD0\x96 \xCE\xA9 \xE6\x97\xA5");  // Ж Ω 日
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    DestroyWindow(window);
    EXPECT_EQ(std::wstring(title), L"\u0416 \u03A9 \u65E5");
}

}  // namespace
}  // namespace zelk
