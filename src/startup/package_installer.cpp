/*
 * Installs a language file or theme package named on a command line by copying it into the
 * languages or themes subfolder of the program folder. HandleCommandLine scans both switches and
 * installs the language before the theme. Both installers go through InstallPackageFile, which
 * first copies without overwriting and asks about replacing only when that copy fails. A language
 * install then offers to switch to the new language. A theme install only shows the THEME_USE text
 * with the package's title.
 */
#include "startup/package_installer.h"

#include "startup/desktop_integration.h"
#include "platform/language_table.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "framework/messenger.h"
#include "framework/text.h"

namespace zelk {

void PackageInstaller::HandleCommandLine(std::string_view commandLine, void* owner) {
    PackageSwitches switches = ScanPackageSwitches(commandLine);
    if (switches.language) InstallLanguage(*switches.language, owner);
    if (switches.theme) InstallTheme(*switches.theme, owner);
}

bool PackageInstaller::InstallPackageFile(const PackageFile& file, void* owner) {
    const std::string source = CopyPath(file.source);
    const std::string folder = CopyPath(file.folder);
    // PackageFileName drops every folder part, whether it is split by slashes or backslashes, so
    // the target always lands directly in the folder. For example, "x/../../HookDLL.dll" becomes
    // "HookDLL.dll".
    const std::string target = ReplaceFileName(folder, PackageFileName(source));
    // This copy fails when the target already exists and leaves the existing file untouched.
    if (CopyFileKeepingExisting(source, target)) return true;

    // Asked whatever made the copy fail: usually the file is there already.
    MessageRequest question{binding_.texts->Text(file.existsId), "Error", MessageIcon::Question,
                            MessageButtons::YesNo, owner};
    // Declining the replacement keeps the old file and still counts as success, so a language
    // install goes on to its offer.
    if (binding_.messenger->Show(question) != MessageAnswer::Yes) return true;
    if (CopyFileReplacing(source, target)) return true;
    binding_.messenger->Show(
        MessageRequest{binding_.texts->Text(file.writeErrorId), "Error", MessageIcon::Error, MessageButtons::Ok, owner});
    // False is returned only after the user agreed to replace the file and the replacing copy also
    // failed.
    return false;
}

bool PackageInstaller::InstallLanguage(const std::string& source, void* owner) {
    PackageFile file{source, binding_.programFolder + "\\languages\\", "ERROR_LANGUAGEFILEEXISTS",
                     "ERROR_ERRORWRITINGLANGUAGEFILE"};
    if (!InstallPackageFile(file, owner)) return false;
    const std::string title = FileTitle(CopyPath(source));
    MessageRequest offer{FormatText(binding_.texts->Text("LANGUAGE_USE"), title), "", MessageIcon::Question,
                         MessageButtons::YesNo, owner};
    if (binding_.messenger->Show(offer) == MessageAnswer::Yes) {
        // The stored title comes from the source path as given, and the title is inserted into the
        // offer text. Texts are reloaded only after the setting is changed and saved.
        binding_.settings->SetString("language", title);
        binding_.settings->Save();
        binding_.texts->Load();
    }
    return true;
}

bool PackageInstaller::InstallTheme(const std::string& source, void* owner) {
    PackageFile file{source, binding_.programFolder + "\\themes\\", "ERROR_THEMEFILEEXISTS",
                     "ERROR_ERRORWRITINGTHEMEFILE"};
    if (!InstallPackageFile(file, owner)) return false;
    binding_.messenger->Show(MessageRequest{FormatText(binding_.texts->Text("THEME_USE"), FileTitle(CopyPath(source))),
                                            "", MessageIcon::Information, MessageButtons::Ok, owner});
    return true;
}

}  // namespace zelk
