/*
 * Checks IsExitRequest against quoted and unquoted program paths. The request holds only when,
 * after the program part, the whole remainder is -exit or /exit in any case, set off by blanks or
 * tabs.
 */
#include "startup/exit_request.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(ExitRequest, OnlyTheExitSwitchStandingAloneAsksTheRunningZelkToEnd) {
    struct Case {
        const char* commandLine;
        bool exit;
    };
    // The program part ends at its closing quote or, unquoted, at the first blank. So "-exit"
    // inside the path, or glued to a closing quote, does not count.
    const Case cases[] = {
        {R"("C:\Program Files\Zelk\Zelk.exe" -exit)", true},
        {R"("C:\Program Files\Zelk\Zelk.exe" /EXIT  )", true},
        {"Zelk.exe\t-Exit", true},
        {R"(C:\Zelk\Zelk.exe -exit)", true},
        // Everything else is an ordinary start or a hand-over.
        {R"("C:\Program Files\Zelk\Zelk.exe")", false},
        {R"("C:\Program Files\Zelk\Zelk.exe" -exit now)", false},
        {R"("C:\Program Files\Zelk\Zelk.exe" -theme "C:\t\-exit")", false},
        {R"("C:\Program Files\Zelk\Zelk.exe"-exit)", false},
        {R"("C:\-exit\Zelk.exe")", false},
        {R"(C:\-exit\Zelk.exe)", false},
        {R"("C:\Zelk\Zelk.exe -exit)", false},  // no closing quote: all of it is the program
        {"Zelk.exe --exit", false},
        {"Zelk.exe exit", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsExitRequest(c.commandLine), c.exit) << c.commandLine;
}

}  // namespace
}  // namespace zelk
