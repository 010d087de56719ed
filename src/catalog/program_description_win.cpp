// A program's description of itself, from the version information in its resources.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "catalog/new_entry_name.h"
#include "platform/paths.h"

namespace zelk {
namespace {

// strnlen stops at the first zero within the reported length, so padding zeros are not kept.
// Failure or an empty value gives an empty string.
std::string QueryText(std::vector<char>& block, const char* query) {
    char* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&value), &length) || !value || length == 0)
        return {};
    return std::string(value, strnlen(value, length));
}

}  // namespace

std::string ProgramDescription(const std::string& path) {
    // Paths too long for the fixed path buffers are refused before any call.
    if (path.empty() || !FitsPathBuffer(path)) return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return {};
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    std::vector<Translation> tried;
    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) &&
        translations) {
        // length is in bytes, so dividing by the pair's size gives the number of language and
        // code-page pairs.
        tried.assign(translations, translations + length / sizeof(Translation));
    }
    // Programs that name no translation mostly use US English in Unicode.
    tried.push_back(Translation{0x0409, 0x04B0});
    for (const Translation& t : tried) {
        char query[64];
        // Each pair becomes eight hex digits: 0x0409 and 0x04B0 give "040904b0".
        std::snprintf(query, sizeof(query), "\\StringFileInfo\\%04x%04x\\FileDescription", t.language, t.codePage);
        std::string description = QueryText(block, query);
        if (!description.empty()) return description;
    }
    return {};
}

}  // namespace zelk
