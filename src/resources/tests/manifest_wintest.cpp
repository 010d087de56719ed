// The application manifest Zelk.exe carries: its texts are UTF-8 inside, so the ANSI calls must
// speak UTF-8, long paths are welcome, and it draws at the scale of each monitor.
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

// What <application><windowsSettings> of the asm.v3 namespace holds: the settings below count
// only there, each with its own namespace. Empty when the manifest lacks the section.
std::string WindowsSettingsOf(const std::string& manifest) {
    const size_t application = FindFrom(manifest, "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">", 0);
    const size_t settings = FindFrom(manifest, "<windowsSettings>", application);
    const size_t settingsEnd = FindFrom(manifest, "</windowsSettings>", settings);
    if (settingsEnd == std::string::npos || FindFrom(manifest, "</application>", settingsEnd) == std::string::npos) {
        return {};
    }
    return manifest.substr(settings, settingsEnd - settings);
}

TEST(Manifest, DeclaresUtf8AsTheCodePageAndLongPathsInTheWindowsSettings) {
    const std::string manifest = ManifestOf(testing::DistFolder() + "\\Zelk.exe");
    ASSERT_FALSE(manifest.empty());
    const std::string inside = WindowsSettingsOf(manifest);
    ASSERT_FALSE(inside.empty()) << manifest;
    EXPECT_NE(inside.find("<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
                          "UTF-8</activeCodePage>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(inside.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                          "true</longPathAware>"),
              std::string::npos)
        << manifest;
}

// Wine reports every window per-monitor aware whatever the manifest says, so the declaration is
// what can be checked: per-monitor v2 first with per-monitor as the fallback of the Windows 10
// builds that know no v2 (2016 namespace), and the older per-monitor flag (2005 namespace) for the
// systems before that key existed. Each in its own namespace, or the loader ignores it.
TEST(Manifest, DeclaresPerMonitorV2AwarenessWithTheFallbacksOfOlderSystems) {
    const std::string manifest = ManifestOf(testing::DistFolder() + "\\Zelk.exe");
    const std::string inside = WindowsSettingsOf(manifest);
    ASSERT_FALSE(inside.empty()) << manifest;
    EXPECT_NE(inside.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                          "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(inside.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                          "true/pm</dpiAware>"),
              std::string::npos)
        << manifest;
    // Declared once each: a second, contradicting declaration would make the loader pick one.
    EXPECT_EQ(inside.find("<dpiAwareness", inside.find("<dpiAwareness") + 1), std::string::npos);
    EXPECT_EQ(inside.find("<dpiAware ", inside.find("<dpiAware ") + 1), std::string::npos);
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
