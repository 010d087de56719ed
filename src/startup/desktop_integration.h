// Zelk's place in the shell: the two package file types it registers at every start, and the
// -language and -theme switches by which a later start names a package to install
// (package_installer.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// One registered file type: the extension key, its program identifier key, and the identifier's
// DefaultIcon, shell\open and shell\open\command default values.
struct FileTypeRegistration {
    std::string extension;
    std::string programId;
    std::string description;
    std::string defaultIcon;
    std::string openVerbName;
    std::string openCommand;
};

// The language file type, then the theme package type, opening with the program at `exePath`.
std::array<FileTypeRegistration, 2> ZelkFileTypes(const std::string& exePath);

// What follows "-language" and "-theme" in a later start's command line: everything after the
// first blank at or after the switch, up to the end of the text. A switch without a blank after
// it is not set. The switches are found anywhere, case-sensitively.
struct PackageSwitches {
    std::optional<std::string> language;
    std::optional<std::string> theme;
};
PackageSwitches ScanPackageSwitches(std::string_view commandLine);

// The name a handed-over file is installed under: the part after its last backslash or slash.
// A slash counts too, or "x/../../name" would leave the destination folder.
std::string PackageFileName(const std::string& source);

// Copies `from` to `to` unless a file already exists there (platform).
bool CopyFileKeepingExisting(const std::string& from, const std::string& to);

}  // namespace zelk
