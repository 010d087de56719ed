#include "launcher/dropped_arguments.h"

#include <algorithm>
#include <string_view>

#include "platform/paths.h"

namespace zelk {
namespace {

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Characters the command interpreter acts on inside a quoted argument too (% and ! expand), or
// once a batch file has taken the quotes off (& | < > ^ run, pipe and redirect).
constexpr std::string_view kInterpreterCharacters = "&|<>^%!";

bool CanPass(std::string_view name, ArgumentReader reader) {
    if (name.empty()) return false;
    for (char c : name) {
        // A quote would end the argument early; a control character (a line break above all)
        // splits a command line where the reader least expects it.
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    if (reader == ArgumentReader::CommandInterpreter && name.find_first_of(kInterpreterCharacters) != std::string_view::npos)
        return false;
    return true;
}

std::string Quoted(std::string_view name, ArgumentReader reader) {
    std::string quoted = "\"";
    quoted += name;
    // A program's runtime reads backslashes before a quote as escaping it, so the closing quote of
    // a name ending in backslashes (a drive's root) would be lost; doubled, they stay themselves.
    // The command interpreter gives backslashes no such meaning.
    if (reader == ArgumentReader::ProgramRuntime) {
        const size_t last = name.find_last_not_of('\\');
        const size_t trailing = last == std::string_view::npos ? name.size() : name.size() - last - 1;
        quoted.append(trailing, '\\');
    }
    quoted += '"';
    return quoted;
}

}  // namespace

ArgumentReader ArgumentReaderOf(const std::string& path) {
    const std::string file = AsciiLower(CopyPath(path));
    const size_t slash = file.find_last_of("\\/:");
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (EndsWith(name, ".bat") || EndsWith(name, ".cmd") || name == "cmd.exe" || name == "cmd")
        return ArgumentReader::CommandInterpreter;
    return ArgumentReader::ProgramRuntime;
}

DroppedArguments QuoteDroppedNames(const std::vector<std::string>& names, ArgumentReader reader) {
    DroppedArguments result;
    std::string parameters;
    for (const std::string& name : names) {
        if (!CanPass(name, reader)) {
            result.refusedName = name;
            return result;
        }
        if (!parameters.empty()) parameters += ' ';
        parameters += Quoted(name, reader);
    }
    result.parameters = std::move(parameters);
    return result;
}

}  // namespace zelk
