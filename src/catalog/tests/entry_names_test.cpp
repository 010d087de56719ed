/*
 * Checks two name helpers of app entries. IsImageFile tells picture files apart by the extension
 * after the last dot, in any letter case. ShortenName fits a name into a limit of visible
 * characters by keeping its start and end around "..".
 */
#include <gtest/gtest.h>

#include <string>

#include "catalog/app_entry.h"

namespace zelk {
namespace {

// Only png, jpg, jpeg, bmp and gif count. An ico does not, nor does a dot in a folder name or a
// later extension such as zip. A bare word or a trailing dot has no extension.
TEST(EntryNames, PictureFilesByTheirExtension) {
    struct Case { const char* name; bool picture; };
    const Case cases[] = {
        {"C:\\pics\\logo.png", true}, {"LOGO.PNG", true}, {"a.jpg", true}, {"a.JPEG", true}, {"a.bmp", true},
        {"a.gif", true}, {"a.ico", false}, {"C:\\app.exe", false}, {"png", false}, {"C:\\x.png\\file", false},
        {"archive.png.zip", false}, {"", false}, {"a.", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsImageFile(c.name), c.picture) << c.name;
}

// Each end keeps (limit - 2) / 2 characters. For 20 letters, limit 10 keeps 4 + 4 and limit 11 the
// same, the odd one being dropped; limit 19 keeps 8 + 8. A name within the limit is kept whole,
// and limits of 3 or less give ".." alone.
TEST(EntryNames, LongNamesKeepTheirEnds) {
    const std::string twenty = "abcdefghijklmnopqrst";
    struct Case { std::string name; int limit; std::string shortened; };
    const Case cases[] = {
        {twenty, 10, "abcd..qrst"},
        {twenty, 11, "abcd..qrst"},
        {twenty, 20, twenty},
        {twenty, 25, twenty},
        {twenty, 19, "abcdefgh..mnopqrst"},
        {twenty, 3, ".."},
        {twenty, 0, ".."},
        {twenty, -5, ".."},
        {"Calculator.exe", 13, "Calcu..r.exe"},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortenName(c.name, c.limit), c.shortened) << c.name << " " << c.limit;
}

// The limit counts letters as the reader sees them; a cut never splits a character or takes an
// accent from its letter.
TEST(EntryNames, LongNamesInAnyScriptAreCutBetweenLetters) {
    // Калькулятор, 電卓アプリケーション, and a name with combining accents and an emoji.
    const std::string cyrillic = "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\xD1\x83\xD0\xBB\xD1\x8F\xD1\x82\xD0\xBE\xD1\x80";
    const std::string japanese = "\xE9\x9B\xBB\xE5\x8D\x93\xE3\x82\xA2\xE3\x83\x97\xE3\x83\xAA\xE3\x82\xB1"
                                 "\xE3\x83\xBC\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3";
    const std::string marked = "e\xCC\x81" "e\xCC\x81" "abcdefg" "\xF0\x9F\x98\x80" "e\xCC\x81";
    struct Case { std::string name; int limit; std::string shortened; };
    const Case cases[] = {
        {cyrillic, 11, cyrillic},
        {cyrillic, 10, "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C..\xD1\x8F\xD1\x82\xD0\xBE\xD1\x80"},  // Каль..ятор
        {japanese, 6, "\xE9\x9B\xBB\xE5\x8D\x93..\xE3\x83\xA7\xE3\x83\xB3"},                       // 電卓..ョン
        {marked, 12, marked},
        {marked, 6, "e\xCC\x81" "e\xCC\x81..\xF0\x9F\x98\x80" "e\xCC\x81"},
        {marked, 4, "e\xCC\x81..e\xCC\x81"},
    };
    // The same rule counted in characters: limit 10 keeps four at each end, 6 keeps two, 4 keeps
    // one, and a letter with its accent or an emoji counts as one.
    for (const Case& c : cases) EXPECT_EQ(ShortenName(c.name, c.limit), c.shortened) << c.name << " " << c.limit;
}

}  // namespace
}  // namespace zelk
