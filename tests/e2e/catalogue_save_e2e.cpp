// The catalogue survives a Zelk that is killed while it saves: Zelk_config.xml always parses and
// holds either the catalogue it had or the one being written, never nothing.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <random>

#include "resources/resource_ids.h"
#include "zelk_harness.h"

namespace zelk::e2e {
namespace {

constexpr int kEntries = 2000;
constexpr int kKills = 100;

// A catalogue as another tool might have written it: one line per entry, no comment, line feeds
// only. What Zelk writes back differs from it byte for byte, so a kill shows which one is left.
std::string ForeignCatalogue() {
    std::string text = "<?xml version=\"1.0\"?>\n<config version=\"1\">\n<options/>\n<apps>\n";
    for (int i = 0; i < kEntries; ++i) {
        const std::string n = std::to_string(i);
        text += "<app name=\"Tool " + n + "\" path=\"C:\\Tools\\tool" + n + ".exe\" cmdline=\"\" workingfolder=\"\" "
                "iconpath=\"C:\\Tools\\tool" + n + ".exe\" iconindex=\"0\" category=\"Work\" order=\"" + n + "\"/>\n";
    }
    return text + "</apps>\n<categories><category name=\"Work\"/></categories>\n</config>\n";
}

// The number of `app` elements, or -1 when the file does not parse.
int EntriesIn(const std::string& text) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return -1;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    const tinyxml2::XMLElement* apps = root ? root->FirstChildElement("apps") : nullptr;
    if (!apps) return -1;
    int count = 0;
    for (auto* app = apps->FirstChildElement("app"); app; app = app->NextSiblingElement("app")) ++count;
    return count;
}

bool TemporaryFileExists() {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((ConfigFolder() + "\\zlk*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

// Deletes the temporary files a killed save left in the configuration folder; how many there were.
int RemoveLeftTemporaryFiles() {
    int count = 0;
    WIN32_FIND_DATAA found{};
    const std::string folder = ConfigFolder() + "\\";
    HANDLE search = FindFirstFileA((folder + "zlk*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        DeleteFileA((folder + found.cFileName).c_str());
        ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

TEST(CatalogueSaveE2E, KilledWhileSavingLeavesTheOldOrTheNewCatalogue) {
    UserStateScope state;
    ProgramFolder program;
    const std::string foreign = ForeignCatalogue();
    ASSERT_EQ(EntriesIn(foreign), kEntries);

    // One undisturbed run: what Zelk writes for this catalogue, and how long its exit takes.
    CreateDirectoryA(ConfigFolder().c_str(), nullptr);
    WriteTextFile(ConfigFile(), foreign);
    std::string written;
    DWORD exitTicks = 0;
    {
        ZelkRun zelk(program);
        ASSERT_NE(zelk.WaitForLauncherWindow(), nullptr);
        const DWORD start = GetTickCount();
        ASSERT_EQ(zelk.Exit(), std::optional<DWORD>(0));
        exitTicks = GetTickCount() - start;
        written = ReadTextFile(ConfigFile());
    }
    ASSERT_EQ(EntriesIn(written), kEntries);
    ASSERT_NE(written, foreign);

    std::mt19937 random(20261213);
    int keptOld = 0;
    int keptNew = 0;
    int midSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        WriteTextFile(ConfigFile(), foreign);
        ZelkRun zelk(program);
        ASSERT_NE(zelk.WaitForLauncherWindow(), nullptr) << "run " << kill;
        ASSERT_TRUE(zelk.PostCommand(IDM_EXIT));
        // The moment of the kill is what the test varies. Every other run it falls anywhere from
        // the command's arrival to a little past the end of an undisturbed exit; the others aim
        // at the save itself, from the moment its temporary file appears.
        if (kill % 2 == 1) {
            // Polled closely: the whole save may take only a few milliseconds.
            const DWORD start = GetTickCount();
            while (!TemporaryFileExists() && zelk.IsRunning() && GetTickCount() - start < kExitTimeoutMs) Sleep(1);
        }
        const DWORD span = kill % 2 == 1 ? exitTicks / 4 : exitTicks + exitTicks / 4;
        Sleep(std::uniform_int_distribution<DWORD>(0, span)(random));
        zelk.Terminate();
        ASSERT_FALSE(zelk.IsRunning());

        const std::string left = ReadTextFile(ConfigFile());
        ASSERT_EQ(EntriesIn(left), kEntries) << "run " << kill;
        ASSERT_TRUE(left == foreign || left == written) << "run " << kill << ": neither catalogue";
        (left == foreign ? keptOld : keptNew)++;
        if (RemoveLeftTemporaryFiles() > 0) ++midSave;
    }
    // Kills both before and after the new file took the old one's place.
    std::printf("[ kills    ] %d runs: %d left the old catalogue, %d the new one; %d hit a save in progress\n",
                kKills, keptOld, keptNew, midSave);
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(keptNew, 0);
}

}  // namespace
}  // namespace zelk::e2e
