// The names of files dropped on a cell, as the cell's program receives them: each name one
// argument in double quotes, the arguments separated by a blank, as the shell passes files dropped
// on a program. A name that cannot travel that way unchanged is refused, and with it the drop.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// Who reads the arguments apart. A batch file (and the command interpreter itself) reads its
// command line through the interpreter, which acts on characters such as & | < > ^ % ! even where
// a program's runtime would see plain text; and a batch file commonly uses its arguments with
// their quotes taken off.
enum class ArgumentReader { ProgramRuntime, CommandInterpreter };

// The reader of a path as a cell stores it (it may be quoted): .bat and .cmd files and cmd.exe
// are read by the command interpreter, everything else by a program's runtime.
ArgumentReader ArgumentReaderOf(const std::string& path);

struct DroppedArguments {
    std::optional<std::string> parameters;  // nothing when a name was refused
    std::string refusedName;                // the first name refused
};

DroppedArguments QuoteDroppedNames(const std::vector<std::string>& names, ArgumentReader reader);

}  // namespace zelk
