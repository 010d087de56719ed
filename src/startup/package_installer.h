// Installation of a language file or theme package handed over by a later start: copied into the
// program's languages or themes folder, asking before an existing file is replaced.
#pragma once

#include <string>
#include <string_view>

namespace zelk {

class LanguageTable;
class Messenger;
class Settings;

struct PackageInstallerBinding {
    Settings* settings = nullptr;
    LanguageTable* texts = nullptr;
    Messenger* messenger = nullptr;
    std::string programFolder;
};

// Message boxes are owned by `owner` (the launcher window; null for none).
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
