// Legacy bytes are read in the locale's ANSI code page, not in the process code page, which
// Zelk's manifest makes UTF-8.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/code_page.h"

namespace zelk {
namespace {

UINT LocaleAnsiCodePage() {
    DWORD codePage = 0;
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                   reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(wchar_t));
    return codePage;
}

TEST(LegacyToUtf8, ReadsTheLocalesCodePage) {
    // The test command runs this once more under other locales and names the code page each must
    // bring, so that a locale the system did not take cannot pass as the default one.
    if (const char* expected = std::getenv("ZELK_EXPECTED_CODE_PAGE")) {
        ASSERT_EQ(LocaleAnsiCodePage(), static_cast<UINT>(std::atoi(expected)));
    }
    switch (LocaleAnsiCodePage()) {
    case 1252:
        EXPECT_EQ(LegacyToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
        break;
    case 1251:
        EXPECT_EQ(LegacyToUtf8("\xC6\xF3\xEA"), "\xD0\x96\xD1\x83\xD0\xBA");
        break;
    case 1253:
        EXPECT_EQ(LegacyToUtf8("\xD9"), "\xCE\xA9");
        break;
    case 932:
        EXPECT_EQ(LegacyToUtf8("\x93\xFA\x96\x7B"), "\xE6\x97\xA5\xE6\x9C\xAC");
        break;
    default:
        GTEST_SKIP() << "no sample for code page " << LocaleAnsiCodePage();
    }
    EXPECT_EQ(LegacyToUtf8("C:\\Tools\\x.exe"), "C:\\Tools\\x.exe");
}

TEST(CodePageToUtf8, ReadsDeclaredCodePagesWhateverTheLocale) {
    EXPECT_EQ(CodePageToUtf8("Caf\xE9 \x80", 1252), "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(CodePageToUtf8("\xC6\xF3\xEA", 1251), "\xD0\x96\xD1\x83\xD0\xBA");
    EXPECT_EQ(CodePageToUtf8("\xD9", 1253), "\xCE\xA9");
    EXPECT_EQ(CodePageToUtf8("\x80", 28591), "\xC2\x80");
    EXPECT_EQ(CodePageToUtf8("\xE6\x97\xA5", kCodePageUtf8), "\xE6\x97\xA5");
    EXPECT_FALSE(CodePageToUtf8("\xE9", kCodePageUtf8).has_value());
    EXPECT_FALSE(CodePageToUtf8("x", 4242424).has_value());
}

}  // namespace
}  // namespace zelk
