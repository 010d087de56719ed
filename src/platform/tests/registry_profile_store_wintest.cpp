/*
 * Exercises RegistryProfileStore, which keeps settings as string values under one key per section
 * in HKEY_CURRENT_USER, built from a company name, a profile name and the section. The tests write
 * values and read them back, seed raw values of other types and lengths through the registry API,
 * and run Settings over the store to show that saved values return in a second Settings object.
 */
#include "platform/registry_profile_store_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "platform/tests/temp_folder.h"

namespace zelk {
namespace {

// A company key of its own, so the tests never touch a real profile; removed afterwards.
class RegistryProfileStoreTest : public ::testing::Test {
protected:
    static constexpr const char* kCompany = "Zelk Test Software";
    // Deleting the whole company tree after each test lets the next one start with no values.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zelk Test Software"); }

    // Writes straight through the registry API, bypassing the store, so reads can be checked
    // against data the store would not write itself.
    void SetRawValue(const char* name, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, store.SectionKeyPath("usersettings").c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }

    RegistryProfileStore store{kCompany, "Zelk"};
};

TEST_F(RegistryProfileStoreTest, KeepsOneStringValuePerKey) {
    EXPECT_EQ(store.SectionKeyPath("usersettings"), "Software\\Zelk Test Software\\Zelk\\usersettings");
    EXPECT_EQ(store.GetString("usersettings", "size"), "");  // nothing there yet

    EXPECT_TRUE(store.SetString("usersettings", "size", "540"));
    EXPECT_TRUE(store.SetString("usersettings", "theme", "titan"));
    // Writing size again replaces 540 with 800.
    EXPECT_TRUE(store.SetString("usersettings", "size", "800"));
    EXPECT_TRUE(store.SetString("usersettings", "empty", ""));
    EXPECT_EQ(store.GetString("usersettings", "size"), "800");
    EXPECT_EQ(store.GetString("usersettings", "theme"), "titan");
    EXPECT_EQ(store.GetString("usersettings", "empty"), "");
    // A value in one section is not seen from another.
    EXPECT_EQ(store.GetString("othersection", "size"), "");

    char data[64] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    // RRF_RT_ANY accepts every type, so the check can confirm the value was stored as REG_SZ.
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\Zelk Test Software\\Zelk\\usersettings", "size",
                           RRF_RT_ANY, &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(data, "800");
}

TEST_F(RegistryProfileStoreTest, OnlyStringValuesAreRead) {
    const DWORD number = 540;
    SetRawValue("dword", REG_DWORD, &number, sizeof number);
    // The three bytes leave out the terminator, yet the store still reads abc.
    SetRawValue("unterminated", REG_SZ, "abc", 3);
    const std::string longText(5000, 'v');
    SetRawValue("long", REG_SZ, longText.c_str(), static_cast<DWORD>(longText.size() + 1));
    // A DWORD value reads as empty, and a 5000-character string comes back whole.
    EXPECT_EQ(store.GetString("usersettings", "dword"), "");
    EXPECT_EQ(store.GetString("usersettings", "unterminated"), "abc");
    EXPECT_EQ(store.GetString("usersettings", "long"), longText);
}

TEST_F(RegistryProfileStoreTest, SettingsComeBackFromTheRegistry) {
    testing::TempFolder folder;
    Settings settings;
    settings.Bind({&store, nullptr, folder / "Zelk_config.xml", nullptr});
    settings.Load();
    settings.SetInt("size", 720);
    settings.SetString("language", "german");
    settings.Save();

    Settings other;
    other.Bind({&store, nullptr, folder / "Zelk_config.xml", nullptr});
    other.Load();
    EXPECT_EQ(other.GetInt("size"), 720);
    EXPECT_EQ(other.GetString("language"), "german");
    // hotkeymodifyer was never set, yet it reads as 1.
    EXPECT_EQ(other.GetString("hotkeymodifyer"), "1");
}

TEST(RegistryProfileName, IsTheProgramsBaseName) {
    EXPECT_EQ(RegistryProfileStore::ProfileNameOfThisProcess(), "zelk_wintests");
    // The default-constructed store takes the test executable's base name as its profile name.
    EXPECT_EQ(RegistryProfileStore().SectionKeyPath("usersettings"),
              "Software\\Tovira Software\\zelk_wintests\\usersettings");
}

}  // namespace
}  // namespace zelk
