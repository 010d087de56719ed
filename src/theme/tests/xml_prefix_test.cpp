/*
 * Tests ParseKeepingPrefix. It parses text into a tinyxml2 document, and when the text is
 * malformed it keeps what was read before the first error, closing any elements still open,
 * instead of leaving the document empty. A text whose first tag is already malformed leaves
 * nothing.
 */
#include "theme/xml_prefix.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace zelk {
namespace {

// The document as compact text, or "" when it holds nothing.
std::string Printed(const tinyxml2::XMLDocument& document) {
    // A null file makes the printer write to its own buffer, and compact mode adds no whitespace,
    // so the expected strings can be exact.
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    return printer.CStr();
}

TEST(ParseKeepingPrefix, AWellFormedTextIsReadWhole) {
    tinyxml2::XMLDocument document;
    EXPECT_TRUE(ParseKeepingPrefix(document, "<?xml version='1.0'?><a x='1'><b/>text<c>more</c></a>"));
    EXPECT_EQ(Printed(document), "<?xml version='1.0'?><a x=\"1\"><b/>text<c>more</c></a>");
}

TEST(ParseKeepingPrefix, KeepsWhatCameBeforeTheFirstError) {
    struct Case {
        const char* what;
        const char* text;
        const char* kept;
    };
    // A stray or mismatched end tag ends reading at that tag, but the open ancestors are still
    // closed. A second root element is kept whole.
    const Case cases[] = {
        {"cut inside an attribute", "<a><b x='1'/><c y='", "<a><b x=\"1\"/></a>"},
        {"cut inside a start tag", "<a><b/><c", "<a><b/></a>"},
        {"open elements at the end", "<a><b><c/>", "<a><b><c/></b></a>"},
        {"a stray end tag", "<a><b/></c><d/></a>", "<a><b/></a>"},
        {"mismatched end tag", "<a><b><e/></a></b>", "<a><b><e/></b></a>"},
        {"'>' inside a value", "<a><b v='x>y'/><c", "<a><b v=\"x&gt;y\"/></a>"},
        {"a comment with a tag in it", "<a><!-- <b> --><c/><d", "<a><!-- <b> --><c/></a>"},
        {"a second root", "<a/><b/>", "<a/><b/>"},
        {"nothing well-formed", "<", ""},
        {"text only", "no tags", ""},
        {"a bad first tag", "<a x=1><b/></a>", ""},
    };
    for (const Case& c : cases) {
        tinyxml2::XMLDocument document;
        // The return value is ignored here; only the kept content is compared.
        ParseKeepingPrefix(document, c.text);
        EXPECT_EQ(Printed(document), c.kept) << c.what;
    }
}

}  // namespace
}  // namespace zelk
