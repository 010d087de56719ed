/*
 * Builds the registry data for the two package file types and reads the package switches back from
 * a later command line: each type's open command puts its switch before the quoted file, which
 * ArgumentOf then finds.
 */
#include "startup/desktop_integration.h"


namespace zelk {
namespace {

FileTypeRegistration FileTypeOf(const std::string& exePath, const char* extension, const char* programId,
                                const char* description, const char* packageSwitch) {
    // For exePath C:\Z\Zelk.exe and the theme type, the icon is "C:\Z\Zelk.exe,0" and the command
    // "\"C:\Z\Zelk.exe\" -theme \"%1\"".
    return FileTypeRegistration{extension,
                                programId,
                                description,
                                exePath + ",0",
                                "Open with Zelk",
                                "\"" + exePath + "\" " + packageSwitch + " \"%1\""};
}

// Uses the switch's first occurrence; the argument is the whole rest after the next blank, quotes
// kept, so `Zelk.exe -theme "a b.zelktheme"` gives `"a b.zelktheme"`.
std::optional<std::string> ArgumentOf(std::string_view commandLine, std::string_view packageSwitch) {
    size_t at = commandLine.find(packageSwitch);
    if (at == std::string_view::npos) return std::nullopt;
    size_t blank = commandLine.find(' ', at);
    if (blank == std::string_view::npos) return std::nullopt;
    return std::string(commandLine.substr(blank + 1));
}

}  // namespace

std::array<FileTypeRegistration, 2> ZelkFileTypes(const std::string& exePath) {
    return {FileTypeOf(exePath, ".zelklang", "Zelk.LanguageFile", "Zelk Language File", "-language"),
            FileTypeOf(exePath, ".zelktheme", "Zelk.ThemeFile", "Zelk Theme File", "-theme")};
}

PackageSwitches ScanPackageSwitches(std::string_view commandLine) {
    return PackageSwitches{ArgumentOf(commandLine, "-language"), ArgumentOf(commandLine, "-theme")};
}

std::string PackageFileName(const std::string& source) {
    size_t separator = source.find_last_of("\\/");
    // No separator gives the whole text; a trailing separator gives an empty name.
    return separator == std::string::npos ? source : source.substr(separator + 1);
}

}  // namespace zelk
