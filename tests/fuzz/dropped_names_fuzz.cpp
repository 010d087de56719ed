// Names dropped on a cell (any bytes the shell may hand over, split at zero bytes; the first byte
// picks who reads the arguments): what the cell's program receives must read back as exactly the
// dropped names, and nothing the command interpreter acts on may reach it.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "launcher/dropped_arguments.h"

namespace {

// A program runtime's split of a command line (the rules CommandLineToArgvW follows): 2n
// backslashes before a quote give n and toggle quoting, 2n+1 give n and a literal quote.
std::vector<std::string> SplitAsProgram(const std::string& line) {
    std::vector<std::string> arguments;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        std::string argument;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
            if (i < line.size() && line[i] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2) {
                    argument += '"';
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                argument.append(backslashes, '\\');
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) argument += line[i++];
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const zelk::ArgumentReader reader =
        data[0] & 1 ? zelk::ArgumentReader::CommandInterpreter : zelk::ArgumentReader::ProgramRuntime;
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            names.push_back(name);
            name.clear();
        } else {
            name += static_cast<char>(data[i]);
        }
    }
    if (!name.empty() || names.empty()) names.push_back(name);

    const zelk::DroppedArguments arguments = zelk::QuoteDroppedNames(names, reader);
    if (!arguments.parameters) {
        // The name named as refused is one of the drop's.
        bool found = false;
        for (const std::string& dropped : names) found = found || dropped == arguments.refusedName;
        ZELK_FUZZ_REQUIRE(found);
        return 0;
    }
    const std::string& line = *arguments.parameters;
    for (const char c : line) ZELK_FUZZ_REQUIRE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    if (reader == zelk::ArgumentReader::ProgramRuntime) {
        ZELK_FUZZ_REQUIRE(SplitAsProgram(line) == names);
    } else {
        ZELK_FUZZ_REQUIRE(line.find_first_of("&|<>^%!") == std::string::npos);
        // Quoted names separated by single blanks: quotes come in pairs around each name.
        std::vector<std::string> read;
        size_t i = 0;
        while (i < line.size()) {
            ZELK_FUZZ_REQUIRE(line[i] == '"');
            const size_t close = line.find('"', i + 1);
            ZELK_FUZZ_REQUIRE(close != std::string::npos);
            read.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < line.size()) {
                ZELK_FUZZ_REQUIRE(line[i] == ' ');
                ++i;
            }
        }
        ZELK_FUZZ_REQUIRE(read == names);
    }
    return 0;
}
