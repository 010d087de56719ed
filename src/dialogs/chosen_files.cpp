#include "dialogs/chosen_files.h"

#include "platform/paths.h"

namespace zelk {

std::vector<std::string> SplitChosenFiles(std::string_view block) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < block.size() && block[start] != '\0') {
        const size_t end = block.find('\0', start);
        // A buffer without its final zero was cut short: its last name is not whole.
        if (end == std::string_view::npos) break;
        parts.emplace_back(block.substr(start, end - start));
        start = end + 1;
    }
    if (parts.size() <= 1) return parts;
    std::vector<std::string> files;
    const std::string folder = AddTrailingSlash(parts.front());
    for (size_t i = 1; i < parts.size(); ++i) files.push_back(folder + parts[i]);
    return files;
}

}  // namespace zelk
