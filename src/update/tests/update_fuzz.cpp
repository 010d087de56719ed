// Fuzz target for what the update check reads from outside: the configured site address and the
// site's answers. Built with clang's libFuzzer when ZELK_FUZZ is on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "update/update_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto site = zelk::ParseSiteAddress(text)) {
        const std::string url = zelk::SiteUrl(*site, zelk::kVersionFilePath);
        if (!zelk::ParseSiteAddress(url.substr(0, url.size() - zelk::kVersionFilePath.size()))) __builtin_trap();
    }
    const zelk::HttpAnswer answer{true, 200, text};
    zelk::OutcomeOf(answer);
    const std::string log = zelk::ChangeLogText(answer);
    // Every line of the answer shows, and a byte-order mark alone is no line.
    const bool onlyMark = text == "\xEF\xBB\xBF";
    if (!text.empty() && !onlyMark && log.size() < 2) __builtin_trap();
    return 0;
}
