/*
 * Checks RegistryRunValueStore against a scratch key under HKEY_CURRENT_USER: an absent value
 * reads as nullopt, and a written command reads back unchanged until it is removed.
 */
#include "platform/autostart_win.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

constexpr const char* kScratchKey = "Software\\Zelk tests\\Run";

TEST(RegistryRunValueStore, WritesAPlainStringThatTheSystemStartsAndRemovesIt) {
    // Deleting the scratch tree first gives the test an absent value to start from, even after an
    // earlier run stopped midway.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zelk tests");
    RegistryRunValueStore store(RunValueLocation{HKEY_CURRENT_USER, kScratchKey, "Zelk"});
    EXPECT_EQ(store.Read(), std::nullopt);
    EXPECT_TRUE(store.Remove()) << "removing what is not there is no failure";

    const std::string command = R"("C:\Users\Anna Berg\Zelk\Zelk.exe")";
    ASSERT_TRUE(store.Write(command));
    EXPECT_EQ(store.Read(), command);
    DWORD type = 0;
    char text[MAX_PATH] = {};
    DWORD size = sizeof(text);
    // Reading the value directly with RegGetValueA, bypassing the store, shows it was written as a
    // plain REG_SZ string.
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kScratchKey, "Zelk", RRF_RT_ANY, &type, text, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::string(text), command);

    ASSERT_TRUE(store.Remove());
    EXPECT_EQ(store.Read(), std::nullopt);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zelk tests");
}

}  // namespace
}  // namespace zelk
