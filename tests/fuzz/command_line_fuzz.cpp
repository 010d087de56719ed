// The command line a later start hands over (at most the 256-byte block): the switch scan and the
// file name a package is installed under, which must never leave the destination folder.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/paths.h"
#include "startup/desktop_integration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string commandLine(reinterpret_cast<const char*>(data), size < 256 ? size : 255);
    const zelk::PackageSwitches switches = zelk::ScanPackageSwitches(commandLine);
    const std::string folder = "C:\\Program Files\\Zelk\\themes\\";
    for (const auto& source : {switches.language, switches.theme}) {
        if (!source) continue;
        const std::string unquoted = zelk::CopyPath(*source);
        const std::string name = zelk::PackageFileName(unquoted);
        ZELK_FUZZ_REQUIRE(name.find_first_of("\\/") == std::string::npos);
        (void)zelk::FileTitle(unquoted);
        const std::string target = zelk::ReplaceFileName(folder, name);
        // Installed beside the other packages or refused (empty), never elsewhere.
        ZELK_FUZZ_REQUIRE(target.empty() || target.compare(0, folder.size(), folder) == 0);
        ZELK_FUZZ_REQUIRE(target.find_first_of("\\/", folder.size()) == std::string::npos);
    }
    return 0;
}
