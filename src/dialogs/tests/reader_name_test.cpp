#include "dialogs/reader_name.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(ReaderName, IsTheLabelWithoutAccessKeyMarkEllipsisOrColon) {
    struct Case {
        const char* label;
        const char* name;
    };
    const Case cases[] = {
        {"&Browse Files...", "Browse Files"},
        {"Br&owse Folders...", "Browse Folders"},
        {"Ca&tegory:", "Category"},
        {"Activation &Hotkey", "Activation Hotkey"},
        {"Drag && Drop", "Drag & Drop"},          // a shown ampersand stays
        {"&&&Save", "&Save"},
        {"Trailing &", "Trailing"},               // a stray mark at the end marks nothing
        {"Tasten&kombination zum Aufrufen", "Tastenkombination zum Aufrufen"},
        {"&Bild w\xC3\xA4hlen\xE2\x80\xA6", "Bild w\xC3\xA4hlen"},  // the one-character ellipsis
        {"Name :", "Name"},
        {"  spaced  ", "spaced"},
        {"...", ""},
        {"", ""},
        {"Ratio 3:2", "Ratio 3:2"},               // only a colon at the end goes
    };
    for (const Case& c : cases) EXPECT_EQ(ReaderName(c.label), c.name) << c.label;
}

}  // namespace
}  // namespace zelk
