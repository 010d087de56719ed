#include <gtest/gtest.h>

#include "catalog/app_entry.h"

namespace zelk {
namespace {

TEST(EntryNames, PictureFilesByTheirExtension) {
    struct Case { const char* name; bool picture; };
    const Case cases[] = {
        {"C:\\pics\\logo.png", true}, {"LOGO.PNG", true}, {"a.jpg", true}, {"a.JPEG", true}, {"a.bmp", true},
        {"a.gif", true}, {"a.ico", false}, {"C:\\app.exe", false}, {"png", false}, {"C:\\x.png\\file", false},
        {"archive.png.zip", false}, {"", false}, {"a.", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsImageFile(c.name), c.picture) << c.name;
}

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

}  // namespace
}  // namespace zelk
