/*
 * Checks ProcessList against a fake ProcessSystem. Refresh takes one snapshot of the readable
 * processes. Each query converts the asked path to its long form, lower-cases it and matches it
 * against each record's lower-cased long path. The tests also pin down AskAllProcessIds, which
 * grows its buffer until the system's answer no longer fills it, and ChooseMainWindow's pick among
 * a process's windows. Some tests keep a reference to the fake after handing its ownership to the
 * list, so they can change the running system between refreshes.
 */
#include "launch/process_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "framework/text.h"

namespace zelk {
namespace {

// A system with a fixed process table and a file system that knows a few long names.
class FakeSystem final : public ProcessSystem {
public:
    // Identifiers in the order the system reports them, duplicates included.
    std::vector<std::uint32_t> ids;
    std::map<std::uint32_t, ModuleNames> modules;
    // Keyed by lower-case text, so LongPath answers in whatever letter case it is asked; the
    // stored value keeps its own case.
    std::map<std::string, std::string> longNames;  // lower-case path -> long form
    // Counts each path exactly as passed, before lower-casing, so tests can see how often the list
    // converts a path.
    std::map<std::string, int> conversions;        // path -> times asked

    std::vector<std::uint32_t> ProcessIds() override { return ids; }
    std::optional<ModuleNames> FirstModule(std::uint32_t id) override {
        auto it = modules.find(id);
        if (it == modules.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> LongPath(const std::string& path) override {
        ++conversions[path];
        auto it = longNames.find(ToLowerAscii(path));
        if (it == longNames.end()) return std::nullopt;
        return it->second;
    }
    std::string Lower(const std::string& text) override { return ToLowerAscii(text); }
};

constexpr const char* kEditor = "C:\\Program Files\\Editor\\Editor.exe";
constexpr const char* kShell = "C:\\Windows\\Explorer.EXE";

ProcessList MakeList() {
    auto system = std::make_unique<FakeSystem>();
    // Of these seven, 4, 300 and the second 100 are dropped, which leaves records 100, 200, 400
    // and 500 in report order.
    system->ids = {4, 100, 200, 100, 300, 400, 500};  // 100 reported twice
    system->modules[100] = {"Explorer.EXE", kShell};
    system->modules[200] = {"Editor.exe", kEditor};
    system->modules[300] = {"", "C:\\nameless.exe"};  // no base name: left out
    system->modules[400] = {"Editor.exe", "C:\\PROGRA~1\\Editor\\Editor.exe"};
    system->modules[500] = {"gone.exe", "C:\\deleted\\gone.exe"};  // no long form
    // 4 cannot be opened: no module.
    system->longNames[ToLowerAscii(kShell)] = kShell;
    system->longNames[ToLowerAscii(kEditor)] = kEditor;
    // The short form maps to the same long path, so 200 and 400 both count as instances of
    // kEditor.
    system->longNames["c:\\progra~1\\editor\\editor.exe"] = kEditor;
    ProcessList list(std::move(system));
    list.Refresh();
    return list;
}

TEST(ProcessList, RefreshKeepsReadableProcessesOnceEach) {
    const ProcessList list = MakeList();
    // Records keep report order and hold lower-case names and paths; 500 stays a record, with an
    // empty long path, because its path has no long form.
    ASSERT_EQ(list.Records().size(), 4u);
    const std::uint32_t ids[] = {100, 200, 400, 500};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(list.Records()[i].processId, ids[i]);
    EXPECT_EQ(list.Records()[0].baseName, "explorer.exe");
    EXPECT_EQ(list.Records()[0].longPath, "c:\\windows\\explorer.exe");
    EXPECT_EQ(list.Records()[2].longPath, "c:\\program files\\editor\\editor.exe");
    EXPECT_EQ(list.Records()[3].longPath, "");
}

TEST(ProcessList, QueriesMatchLowerCaseLongPaths) {
    const ProcessList list = MakeList();
    struct Case { const char* path; int count; int first; };
    // A query gives -1 when the asked path has no long form, which is distinct from 0 running;
    // gone.exe runs as 500 and still gives -1 because its path cannot be converted.
    const Case cases[] = {
        {kEditor, 2, 1},                                      // running twice
        {"c:\\program files\\editor\\EDITOR.EXE", 2, 1},      // other letter case
        {"C:\\PROGRA~1\\Editor\\Editor.exe", 2, 1},           // short form
        {kShell, 1, 0},
        {"C:\\Nowhere\\missing.exe", -1, -1},                 // no long form
        {"C:\\deleted\\gone.exe", -1, -1},
        {"", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.CountInstances(c.path), c.count) << c.path;
        EXPECT_EQ(list.FirstIndexOf(c.path), c.first) << c.path;
    }
}

TEST(ProcessList, CollectInstancesReplacesOnlyForConvertiblePaths) {
    const ProcessList list = MakeList();
    // Starts with three default records so the test can see that a match replaces the contents
    // instead of appending to them.
    std::vector<ProcessRecord> out(3);
    list.CollectInstances(kEditor, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].processId, 200u);
    EXPECT_EQ(out[1].processId, 400u);

    list.CollectInstances("C:\\Nowhere\\missing.exe", out);
    EXPECT_EQ(out.size(), 2u);  // untouched

    // A convertible path with no running copies clears the output, unlike an unconvertible one,
    // which leaves it as it was.
    auto known = std::make_unique<FakeSystem>();
    known->longNames["c:\\idle.exe"] = "C:\\idle.exe";
    ProcessList empty(std::move(known));
    empty.Refresh();
    empty.CollectInstances("C:\\idle.exe", out);
    EXPECT_TRUE(out.empty());
}

TEST(ProcessList, IsASnapshotUntilRefreshed) {
    auto owned = std::make_unique<FakeSystem>();
    FakeSystem& system = *owned;
    system.longNames[ToLowerAscii(kEditor)] = kEditor;
    ProcessList list(std::move(owned));
    list.Refresh();
    // 0, not -1: the path converts, but nothing runs from it.
    EXPECT_EQ(list.CountInstances(kEditor), 0);

    system.ids = {7};
    system.modules[7] = {"Editor.exe", kEditor};
    // The fake now runs the editor, yet the list still answers from the snapshot of the last
    // Refresh.
    EXPECT_EQ(list.CountInstances(kEditor), 0);
    list.Refresh();
    EXPECT_EQ(list.CountInstances(kEditor), 1);
    system.ids.clear();
    list.Refresh();
    EXPECT_EQ(list.FirstIndexOf(kEditor), -1);
}

TEST(ProcessList, ConvertsEachPathOnceAndRetriesMissingOnesAfterARefresh) {
    auto owned = std::make_unique<FakeSystem>();
    FakeSystem& system = *owned;
    system.ids = {7};
    system.modules[7] = {"Editor.exe", kEditor};
    system.longNames[ToLowerAscii(kEditor)] = kEditor;
    ProcessList list(std::move(owned));
    list.Refresh();
    const std::string missing = "C:\\Later\\tool.exe";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.FirstIndexOf(kEditor), 0);
        EXPECT_EQ(list.CountInstances(missing), -1);
    }
    // Three rounds of queries convert each path once: found and missing answers alike are kept
    // between queries.
    EXPECT_EQ(system.conversions[kEditor], 1);
    EXPECT_EQ(system.conversions[missing], 1);

    // The tool is installed and started: found after the next refresh.
    system.longNames[ToLowerAscii(missing)] = missing;
    system.ids = {7, 8};
    system.modules[8] = {"tool.exe", missing};
    list.Refresh();
    EXPECT_EQ(list.FirstIndexOf(missing), 1);
    EXPECT_EQ(list.FirstIndexOf(kEditor), 0);
    EXPECT_EQ(system.conversions[kEditor], 1);
    // After the refresh kEditor is still converted only once, while the missing path is asked a
    // second time, so a refresh drops only the missing answers.
    EXPECT_EQ(system.conversions[missing], 2);
}

TEST(ChooseMainWindow, PrefersTheLastAppWindowElseTheFirst) {
    struct Case { std::vector<bool> appWindow; int chosen; };
    const Case cases[] = {
        {{}, -1},
        {{false}, 0},
        {{true}, 0},
        {{false, true, true}, 2},
        {{false, true, false}, 1},
        {{false, false, false}, 0},
        {{true, false}, 0},
    };
    // The last true wins, else index 0; an empty list gives -1.
    for (const Case& c : cases) EXPECT_EQ(ChooseMainWindow(c.appWindow), c.chosen) << c.appWindow.size();
}

// A process table of `running` processes answering the way EnumProcesses does: as many identifiers
// as fit, and no word of the rest.
struct FakeProcessTable {
    size_t running = 0;
    // Compared with the number of asks already recorded, so the failing ask itself is never
    // recorded.
    std::optional<size_t> failOnAsk;  // which ask fails, counting from 0
    std::vector<size_t> capacitiesAsked;

    std::optional<size_t> Ask(std::uint32_t* buffer, size_t capacity) {
        if (failOnAsk == capacitiesAsked.size()) return std::nullopt;
        capacitiesAsked.push_back(capacity);
        // Like the real call, a buffer filled to the brim says nothing of whether more processes
        // exist.
        const size_t filled = std::min(running, capacity);
        // Identifiers 4, 8, 12, … let the test check that every filled slot comes back in order.
        for (size_t i = 0; i < filled; ++i) buffer[i] = static_cast<std::uint32_t>(4 * (i + 1));
        return filled;
    }
};

TEST(AskAllProcessIds, GrowsTheBufferUntilTheAnswerNoLongerFillsIt) {
    struct Case {
        size_t running;
        std::vector<size_t> asked;
    };
    // 1024 is the first capacity, and an answer equal to the capacity doubles it: 1024 running
    // fills 1024 exactly and forces a second ask, and 5000 fills 1024, 2048 and 4096 before 8192
    // holds it.
    for (const Case& c : {Case{0, {1024}}, Case{1, {1024}}, Case{1023, {1024}}, Case{1024, {1024, 2048}},
                          Case{1025, {1024, 2048}}, Case{5000, {1024, 2048, 4096, 8192}}}) {
        SCOPED_TRACE(c.running);
        FakeProcessTable table{c.running, std::nullopt, {}};
        const std::vector<std::uint32_t> ids =
            AskAllProcessIds([&](std::uint32_t* buffer, size_t capacity) { return table.Ask(buffer, capacity); });
        ASSERT_EQ(ids.size(), c.running);
        for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(ids[i], 4 * (i + 1)) << i;
        EXPECT_EQ(table.capacitiesAsked, c.asked);
    }
}

TEST(AskAllProcessIds, IsEmptyWhenAnyAskFails) {
    for (size_t failing : {0u, 1u, 2u}) {
        SCOPED_TRACE(failing);
        // With 3000 running the asks are 1024, 2048 and 4096, so failing at 0, 1 and 2 covers each
        // of them.
        FakeProcessTable table{3000, failing, {}};
        EXPECT_TRUE(AskAllProcessIds([&](std::uint32_t* buffer, size_t capacity) {
                        return table.Ask(buffer, capacity);
                    }).empty());
    }
}

TEST(AskAllProcessIds, StopsGrowingAtAProcessTableNoSystemHas) {
    // A system that claims to fill every buffer, however large.
    size_t asks = 0;
    const std::vector<std::uint32_t> ids = AskAllProcessIds([&](std::uint32_t*, size_t capacity) -> std::optional<size_t> {
        ++asks;
        return capacity;
    });
    // Eleven asks reach 1024 doubled ten times, 1048576 slots; what was received is still
    // returned, at least the first 1024.
    EXPECT_LE(asks, 11u);
    EXPECT_GE(ids.size(), 1024u);
}

}  // namespace
}  // namespace zelk
