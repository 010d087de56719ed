/*
 * Tests the autostart helpers. RunCommandFor turns a program path into the quoted command stored
 * in the Run value, and RunCommandStarts decides whether a stored command launches a given program
 * file. Autostart turns one copy's start on and off through a RunValueStore. MapRunValueStore
 * keeps that single value in a map that two copies can share, and it can be told to refuse every
 * write and removal.
 */
#include "platform/autostart.h"

#include <gtest/gtest.h>

#include <map>

namespace zelk {
namespace {

TEST(Autostart, TheRunValueQuotesThePathSoBlanksDoNotSplitIt) {
    EXPECT_EQ(RunCommandFor(R"(C:\Users\Anna Berg\AppData\Local\Programs\Zelk\Zelk.exe)"),
              R"("C:\Users\Anna Berg\AppData\Local\Programs\Zelk\Zelk.exe")");
    EXPECT_EQ(RunCommandFor(R"(D:\Zelk.exe)"), R"("D:\Zelk.exe")");
    // An empty path, or a path that holds a double quote, yields no command at all.
    EXPECT_EQ(RunCommandFor(""), std::nullopt);
    EXPECT_EQ(RunCommandFor(R"(C:\a"b\Zelk.exe)"), std::nullopt);
}

TEST(Autostart, ARunValueStartsZelkOnlyWhenItNamesThisVeryProgramFile) {
    const char* const exe = R"(C:\Program Files\Zelk\Zelk.exe)";
    struct Case {
        const char* command;
        bool starts;
    };
    // Case and surrounding blanks do not matter, and neither do arguments after the closing quote.
    // Another folder, a longer or shorter file name, or a quote that is never closed does not
    // match.
    const Case cases[] = {
        {R"("C:\Program Files\Zelk\Zelk.exe")", true},
        {R"("c:\program files\zelk\ZELK.EXE")", true},
        {R"(  "C:\Program Files\Zelk\Zelk.exe" -minimised )", true},
        {R"(C:\Program Files\Zelk\Zelk.exe)", true},
        {R"("D:\Portable\Zelk\Zelk.exe")", false},
        {R"("C:\Program Files\Zelk\Zelk.exe.bak")", false},
        {R"("C:\Program Files\Zelk\Zelk.ex")", false},
        {R"("C:\Program Files\Zelk\Zelk.exe)", false},  // never closed
        {R"(C:\Program)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RunCommandStarts(c.command, exe), c.starts) << c.command;
    // Unquoted, the first word is a program of its own.
    EXPECT_TRUE(RunCommandStarts(R"(C:\Zelk\Zelk.exe -x)", R"(C:\Zelk\Zelk.exe)"));
    // An empty program path matches no command.
    EXPECT_FALSE(RunCommandStarts(R"("C:\Zelk\Zelk.exe")", ""));
}

class MapRunValueStore final : public RunValueStore {
public:
    std::map<std::string, std::string> values;
    // Set to true to make Write and Remove fail, as a store that cannot be written would.
    bool refuse = false;

    std::optional<std::string> Read() const override {
        auto found = values.find(kRunValueName);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool Write(const std::string& command) override {
        if (refuse) return false;
        values[kRunValueName] = command;
        return true;
    }
    bool Remove() override {
        if (refuse) return false;
        values.erase(kRunValueName);
        return true;
    }
};

// Both copies share one store. Turning off removes the value only when it names the copy doing it.
// Turning on overwrites whatever another copy wrote.
TEST(Autostart, TurningOffLeavesAnotherCopysValueAndTurningOnTakesItOver) {
    MapRunValueStore store;
    Autostart installed(store, R"(C:\Users\a\AppData\Local\Programs\Zelk\Zelk.exe)");
    Autostart portable(store, R"(D:\Tools\Zelk\Zelk.exe)");

    EXPECT_FALSE(installed.IsOn());
    ASSERT_TRUE(installed.Set(true));
    EXPECT_EQ(store.values[kRunValueName], R"("C:\Users\a\AppData\Local\Programs\Zelk\Zelk.exe")");
    EXPECT_TRUE(installed.IsOn());
    EXPECT_FALSE(portable.IsOn());

    ASSERT_TRUE(portable.Set(false));
    EXPECT_TRUE(installed.IsOn()) << "the portable copy turned off the installed one's start";

    ASSERT_TRUE(portable.Set(true));
    EXPECT_TRUE(portable.IsOn());
    EXPECT_FALSE(installed.IsOn());
    ASSERT_TRUE(portable.Set(false));
    EXPECT_TRUE(store.values.empty());
    // With no value left, turning off again still reports success.
    EXPECT_TRUE(portable.Set(false)) << "off stays off";

    // Once the store refuses, Set reports the failure instead of claiming success.
    store.refuse = true;
    EXPECT_FALSE(installed.Set(true));
}

}  // namespace
}  // namespace zelk
