// Entries in any script, whatever the system's code page (run these under LANG=ja_JP.UTF-8,
// ru_RU.UTF-8 or el_GR.UTF-8 too): a program in a Japanese and Cyrillic folder starts with its
// exact path and an emoji argument, and a catalogue in several scripts comes back from a save byte
// for byte.
#include <windows.h>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

#include "launcher_driver.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

// The test's own calls go wide: its code page is whatever the locale says.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";           // 日本語
const std::string kRussian = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x8B";  // Программы
const std::string kGreek = "\xCE\x95\xCF\x81\xCE\xB3\xCE\xB1\xCE\xBB\xCE\xB5\xCE\xAF\xCE\xB1";  // Εργαλεία
const std::string kEmoji = "\xF0\x9F\x9A\x80";                                   // U+1F680, a surrogate pair in UTF-16

TEST(UnicodeE2E, AProgramInAJapaneseAndCyrillicFolderStartsWithItsExactPathAndArguments) {
    UserStateScope state;
    testing::ScratchFolder scratch("zelk-unicode");
    LaunchRecorder recorder;
    // The recorder copied to a folder and a file named in two scripts.
    const std::string folder = scratch.Path() + "\\" + kJapanese + " " + kRussian;
    const std::string program = folder + "\\" + kRussian + " " + kJapanese + ".exe";
    ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(Wide(recorder.Path()).c_str(), Wide(program).c_str(), FALSE));
    wchar_t longForm[MAX_PATH] = {};
    ASSERT_GT(GetLongPathNameW(Wide(program).c_str(), longForm, MAX_PATH), 0u);
    const std::string parameters = "--rocket " + kEmoji + " \"" + kGreek + " " + kJapanese + "\"";
    WriteCatalogue({CatalogueEntry{kGreek + " " + kEmoji, program, parameters, "", kJapanese}}, {kJapanese});

    LauncherSession session;
    HWND launcher = session.StartCalledUp();
    ASSERT_NE(launcher, nullptr);
    const std::vector<Rect> cells = CellRects(launcher);
    ASSERT_EQ(cells.size(), 1u);
    ClickOn(CenterOf(cells[0]));
    ASSERT_TRUE(recorder.WaitForStarts(1));

    const LaunchRecorder::Start start = recorder.Starts()[0];
    EXPECT_EQ(start.commandLine, "\"" + Utf8(longForm) + "\" " + parameters);
    EXPECT_TRUE(WaitVisible(launcher, false));
    EXPECT_EQ(session.Zelk().Exit(), std::optional<DWORD>(0));
}

// The texts of every `app` and `category` element, in document order.
std::vector<std::string> CatalogueTexts(const std::string& file) {
    std::vector<std::string> texts;
    tinyxml2::XMLDocument document;
    if (document.Parse(file.c_str(), file.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) return texts;
    for (const char* list : {"apps", "categories"}) {
        const tinyxml2::XMLElement* parent = document.RootElement()->FirstChildElement(list);
        for (const tinyxml2::XMLElement* item = parent ? parent->FirstChildElement() : nullptr; item;
             item = item->NextSiblingElement()) {
            for (const char* name : {"name", "path", "cmdline", "workingfolder", "category"})
                if (const char* value = item->Attribute(name)) texts.push_back(value);
        }
    }
    return texts;
}

TEST(UnicodeE2E, ACatalogueInSeveralScriptsSurvivesASaveByteForByte) {
    UserStateScope state;
    ProgramFolder program;
    WriteCatalogue({CatalogueEntry{kRussian + " " + kEmoji, "C:\\" + kJapanese + "\\" + kGreek + ".exe",
                                   "/" + kRussian + " \"" + kEmoji + "\"", "C:\\" + kJapanese, kGreek},
                    CatalogueEntry{kJapanese, "C:\\" + kRussian + ".exe", "", "", kJapanese}},
                   {kGreek, kJapanese});
    const std::vector<std::string> expected = CatalogueTexts(ReadTextFile(ConfigFile()));
    ASSERT_EQ(expected.size(), 12u);

    std::string first;
    {
        ZelkRun zelk(program);
        ASSERT_NE(zelk.WaitForLauncherWindow(), nullptr);
        ASSERT_EQ(zelk.Exit(), std::optional<DWORD>(0));
        first = ReadTextFile(ConfigFile());
    }
    EXPECT_EQ(CatalogueTexts(first), expected) << first;
    EXPECT_EQ(first.find('?', first.find("?>") + 2), std::string::npos) << first;
    {
        ZelkRun zelk(program);
        ASSERT_NE(zelk.WaitForLauncherWindow(), nullptr);
        ASSERT_EQ(zelk.Exit(), std::optional<DWORD>(0));
    }
    EXPECT_EQ(ReadTextFile(ConfigFile()), first);
}

}  // namespace
}  // namespace zelk::e2e
