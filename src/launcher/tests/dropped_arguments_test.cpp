/*
 * Checks how dropped file names become one parameter string for a cell's program, and how that
 * program's path picks who reads the string. QuoteDroppedNames quotes each name and joins the
 * names with spaces, doubling trailing backslashes only for a program's runtime. When one name
 * cannot pass unchanged, it refuses the whole drop and reports that name; ArgumentReaderOf picks
 * the command interpreter for batch files and for the interpreter itself.
 */
#include "launcher/dropped_arguments.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using enum ArgumentReader;

TEST(DroppedArguments, EachNameIsOneQuotedArgument) {
    struct Case {
        std::vector<std::string> names;
        ArgumentReader reader;
        std::string parameters;
    };
    const Case cases[] = {
        {{}, ProgramRuntime, ""},
        {{"C:\\a b\\c d.txt"}, ProgramRuntime, "\"C:\\a b\\c d.txt\""},
        {{"C:\\one.txt", "C:\\two, three.txt", "D:\\x"}, ProgramRuntime, "\"C:\\one.txt\" \"C:\\two, three.txt\" \"D:\\x\""},
        // A program's runtime reads "D:\" as an escaped quote; the doubled backslash stays one.
        {{"D:\\"}, ProgramRuntime, "\"D:\\\\\""},
        {{"C:\\dir\\\\"}, ProgramRuntime, "\"C:\\dir\\\\\\\\\""},
        {{"D:\\"}, CommandInterpreter, "\"D:\\\""},
        // What only the interpreter acts on is plain text to a program.
        {{"C:\\a&b (1) 100%.txt"}, ProgramRuntime, "\"C:\\a&b (1) 100%.txt\""},
        {{"C:\\Copy (2), final; v=1.txt"}, CommandInterpreter, "\"C:\\Copy (2), final; v=1.txt\""},
    };
    for (const Case& c : cases) {
        const DroppedArguments arguments = QuoteDroppedNames(c.names, c.reader);
        // The refused name is streamed so a failing case shows which name stopped the drop.
        ASSERT_TRUE(arguments.parameters.has_value()) << arguments.refusedName;
        EXPECT_EQ(*arguments.parameters, c.parameters);
    }
}

TEST(DroppedArguments, ANameThatCannotTravelSafelyRefusesTheDrop) {
    struct Case {
        std::string name;
        ArgumentReader reader;
    };
    const Case cases[] = {
        {"C:\\a\"b.txt", ProgramRuntime},  {"C:\\a\nb.txt", ProgramRuntime}, {"C:\\a\tb.txt", CommandInterpreter},
        {"", ProgramRuntime},              {"C:\\a&command&.txt", CommandInterpreter},
        {"C:\\a|b.txt", CommandInterpreter}, {"C:\\a>b.txt", CommandInterpreter}, {"C:\\a<b.txt", CommandInterpreter},
        {"C:\\a^b.txt", CommandInterpreter}, {"C:\\%PATH%.txt", CommandInterpreter}, {"C:\\a!b!.txt", CommandInterpreter},
    };
    for (const Case& c : cases) {
        // The safe names around it do not carry it through.
        const DroppedArguments arguments = QuoteDroppedNames({"C:\\first.txt", c.name, "C:\\last.txt"}, c.reader);
        EXPECT_FALSE(arguments.parameters.has_value()) << c.name;
        EXPECT_EQ(arguments.refusedName, c.name);
    }
}

TEST(DroppedArguments, BatchFilesAndTheInterpreterReadThroughTheInterpreter) {
    for (const char* path : {"C:\\x\\run.bat", "C:\\x\\RUN.CMD", "\"C:\\my tools\\go.Bat\"", "cmd.exe",
                             "C:\\Windows\\System32\\CMD.EXE", "cmd"})
        EXPECT_EQ(ArgumentReaderOf(path), CommandInterpreter) << path;
    // A folder named bat, a .txt after cmd.exe, a name with no extension and a name that is no
    // path at all all go to a program's runtime.
    for (const char* path : {"C:\\x\\notepad.exe", "C:\\bat\\tool.exe", "C:\\x\\readme.txt", "C:\\x\\cmd.exe.txt",
                             "C:\\x\\batch", "#SHUTDOWN"})
        EXPECT_EQ(ArgumentReaderOf(path), ProgramRuntime) << path;
}

}  // namespace
}  // namespace zelk
