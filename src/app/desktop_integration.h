// Zelk's place in the shell: the two package file types it registers at every start, and the
// installation of a language file or theme package that a later start hands over with -language
// or -theme.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

class LanguageTable;
class Messenger;
class Settings;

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

struct PackageInstallerBinding {
    Settings* settings = nullptr;
    LanguageTable* texts = nullptr;
    Messenger* messenger = nullptr;
    std::string programFolder;
};

// Installs handed-over packages into the program's languages and themes folders, asking before it
// replaces a file. Message boxes are owned by `owner` (the launcher window; null for none).
class PackageInstaller {
public:
    explicit PackageInstaller(PackageInstallerBinding binding) : binding_(std::move(binding)) {}

    // The language switch first, then the theme switch.
    void HandleCommandLine(std::string_view commandLine, void* owner);
    // Copies the file and offers to use the language at once.
    bool InstallLanguage(const std::string& source, void* owner);
    // Copies the package and says it can be chosen in the options.
    bool InstallTheme(const std::string& source, void* owner);

    struct PackageFile {
        std::string source;
        std::string folder;        // with its trailing backslash
        std::string existsId;      // text asking whether to replace the existing file
        std::string writeErrorId;  // text saying the file cannot be written
    };
    // False only when the file could not be written after the user agreed to replace it.
    bool InstallPackageFile(const PackageFile& file, void* owner);

private:
    PackageInstallerBinding binding_;
};

}  // namespace zelk
