// Names the system hands over in UTF-16 enter the code page only as the very characters they are.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace zelk {
namespace {

TEST(WideToSystemExactly, RefusesNamesThatWouldBecomeLookAlikes) {
    // Full-width ampersand, quotation mark and reverse solidus: best-fit mapping turns them into
    // the characters that redirect a command, end a quoted argument or name another folder.
    const std::wstring lookAlikes[] = {L"a\uFF06whoami\uFF06.txt", L"say \uFF02hi\uFF02.txt",
                                       L"..\uFF3C..\uFF3Cwindows.txt", L"\u2033quoted\u2033"};
    for (const std::wstring& name : lookAlikes) {
        const std::optional<std::string> converted = WideToSystemExactly(name);
        // A code page that holds the character itself (a double-byte one) may pass it, unchanged.
        if (converted) {
            EXPECT_EQ(converted->find_first_of("&\"\\"), std::string::npos) << *converted;
        }
        if (GetACP() == 1252) {
            EXPECT_FALSE(converted.has_value()) << *converted;
        }
        // What a message shows of it is no look-alike either.
        EXPECT_EQ(WideToSystemForDisplay(name).find_first_of("&\"\\"), std::string::npos);
    }
}

TEST(WideToSystemExactly, PassesNamesTheCodePageHolds) {
    EXPECT_EQ(WideToSystemExactly(L""), std::string());
    EXPECT_EQ(WideToSystemExactly(L"C:\\Users\\me\\a&b (2).txt"), "C:\\Users\\me\\a&b (2).txt");
    if (GetACP() == 1252) {
        EXPECT_EQ(WideToSystemExactly(L"Caf\u00E9 \u20AC.txt"), "Caf\xE9 \x80.txt");
    }
    // A zero inside would cut the name short wherever it is passed on.
    EXPECT_FALSE(WideToSystemExactly(std::wstring(L"a\0b", 3)).has_value());
    if (GetACP() == 1252) {
        EXPECT_FALSE(WideToSystemExactly(L"\u0416\u0443\u043A.txt").has_value());
        EXPECT_EQ(WideToSystemForDisplay(L"\u0416.txt"), "?.txt");
    }
}

}  // namespace
}  // namespace zelk
