// A program folder with a themes folder and a temporary folder, a ThemeManager bound to it, and
// helpers to write theme packages into it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "platform/tests/temp_folder.h"
#include "platform/tests/zip_builder.h"
#include "framework/tests/recording_messenger.h"
#include "theme/theme_manager.h"

namespace zelk::testing {

// A theme with the two sections every theme needs: `config` holding `config`, then `rest`.
inline std::string MinimalTheme(const std::string& title, const std::string& config = "",
                                const std::string& rest = "<elements/>") {
    return "<theme title='" + title + "'><config>" + config + "</config>" + rest + "</theme>";
}

inline std::string ConfigXml(const std::string& themes) { return "<themes>" + themes + "</themes>"; }

inline ZipEntrySpec Entry(const std::string& name, const std::string& content, bool deflate = true) {
    ZipEntrySpec entry;
    entry.name = name;
    entry.content = content;
    entry.deflate = deflate;
    return entry;
}

class ThemePackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Native("themes"));
        std::filesystem::create_directories(folder.Native("temp"));
        settings.SetString("theme", "titan");
        settings.SetString("subtheme", "full");
        manager.Bind(ThemeManagerBinding{&settings, &messenger, folder.Path(), folder / "temp\\"});
    }

    // Writes themes\<fileName> holding the given entries.
    std::string WritePackage(const std::string& fileName, const std::vector<ZipEntrySpec>& entries) {
        folder.Write("themes\\" + fileName, BuildZip(entries));
        return folder / ("themes\\" + fileName);
    }
    std::string WritePackage(const std::string& fileName, const std::string& configXml) {
        return WritePackage(fileName, {Entry("config.xml", configXml)});
    }

    bool TempFolderIsEmpty() const { return std::filesystem::is_empty(folder.Native("temp")); }

    std::vector<std::pair<std::string, std::string>> Messages() const {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const MessageRequest& request : messenger.shown) {
            EXPECT_EQ(request.icon, MessageIcon::Error) << request.text;
            EXPECT_EQ(request.buttons, MessageButtons::Ok) << request.text;
            EXPECT_EQ(request.owner, nullptr) << request.text;
            shown.emplace_back(request.text, request.caption);
        }
        return shown;
    }

    TempFolder folder;
    Settings settings;
    RecordingMessenger messenger;
    ThemeManager manager;
};

using MessageList = std::vector<std::pair<std::string, std::string>>;

}  // namespace zelk::testing
