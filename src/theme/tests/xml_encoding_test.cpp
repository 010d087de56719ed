/*
 * Table tests for the XML encoding helpers. DeclaredXmlEncoding reads the encoding only from an
 * XML declaration at the very start of the text. CodePageOfEncoding maps encoding names to Windows
 * code page numbers, ignoring case. XmlTextToUtf8 turns a document into UTF-8: it goes by a byte
 * order mark or by the declaration, and falls back to the legacy code page when the bytes are not
 * valid UTF-8.
 */
#include "theme/xml_encoding.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(XmlEncoding, FindsTheDeclaredEncoding) {
    struct Case {
        const char* document;
        std::optional<std::string> encoding;
    };
    // The hits allow single or double quotes, spaces around '=', and tabs or newlines between
    // attributes. Each miss has no declaration at the first byte, a different processing
    // instruction, an unclosed value, an attribute merely ending in "encoding", a cut-off
    // declaration, or empty text.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "ISO-8859-1"},
        {"<?xml version='1.0' encoding = 'windows-1251' standalone='yes'?>", "windows-1251"},
        {"<?xml\tversion=\"1.0\"\nencoding=\"UTF-8\"?>", "UTF-8"},
        {"<?xml version=\"1.0\"?><a encoding=\"x\"/>", std::nullopt},  // an attribute of an element
        {"<?xml version=\"1.0\" standalone=\"no\"?>", std::nullopt},
        {"<a/>", std::nullopt},
        {" <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", std::nullopt},  // not at the start
        {"<?xml-stylesheet encoding=\"x\"?>", std::nullopt},
        {"<?xml version=\"1.0\" encoding=\"unclosed", std::nullopt},
        {"<?xml version=\"1.0\" myencoding=\"x\"?>", std::nullopt},
        {"<?xml ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DeclaredXmlEncoding(c.document), c.encoding) << c.document;
}

TEST(XmlEncoding, KnowsTheCodePagesOfCommonNames) {
    struct Case {
        const char* name;
        std::optional<unsigned> codePage;
    };
    // ISO-8859-1, latin1 and cp1252 all give 1252. Unknown ISO or Windows numbers, a number too
    // long to be a code page, and the empty name give nullopt.
    const Case cases[] = {
        {"UTF-8", 65001u},      {"utf8", 65001u},         {"ISO-8859-1", 1252u},   {"latin1", 1252u},
        {"ISO-8859-2", 28592u}, {"iso-8859-7", 28597u},   {"ISO-8859-15", 28605u}, {"ISO-8859-12", std::nullopt},
        {"windows-1251", 1251u}, {"Windows-1253", 1253u}, {"cp1252", 1252u},       {"windows-1259", std::nullopt},
        {"Shift_JIS", 932u},    {"KOI8-R", 20866u},       {"US-ASCII", 20127u},    {"ebcdic-x", std::nullopt},
        {"windows-99999999999", std::nullopt},            {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePageOfEncoding(c.name), c.codePage) << c.name;
}

TEST(XmlEncoding, ReadsTheDocumentInItsEncoding) {
    struct Case {
        const char* what;
        std::string document;
        std::string utf8;
    };
    const std::string latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t title='Caf\xE9 \x80'/>";
    const std::string japanese = "<t title='\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xA8'/>";
    // The output keeps any declaration text unchanged, even after conversion. A byte order mark is
    // dropped. Each UTF-16 case is 14 bytes including its two-byte mark, which is why the length
    // is given explicitly.
    const Case cases[] = {
        {"declared Latin-1, written in Windows-1252", latin,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t title='Caf\xC3\xA9 \xE2\x82\xAC'/>"},
        {"undeclared UTF-8", japanese, japanese},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + japanese,
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + japanese},
        {"with a UTF-8 mark", "\xEF\xBB\xBF" + japanese, japanese},
        {"UTF-16, little end first", std::string("\xFF\xFE<\0t\0 \0\x3A\x04/\0>\0", 14), "<t \xD0\xBA/>"},
        {"UTF-16, big end first", std::string("\xFE\xFF\0<\0t\0 \x04\x3A\0/\0>", 14), "<t \xD0\xBA/>"},
        // Declared UTF-8 but not: an older file in the legacy code page (natively Latin-1).
        {"declared UTF-8, legacy bytes", "<?xml version='1.0' encoding='UTF-8'?><t title='B\xFCro'/>",
         "<?xml version='1.0' encoding='UTF-8'?><t title='B\xC3\xBCro'/>"},
        {"an encoding not known here, valid UTF-8", "<?xml version='1.0' encoding='x-mine'?>" + japanese,
         "<?xml version='1.0' encoding='x-mine'?>" + japanese},
        {"undeclared legacy bytes", "<t title='B\xFCro'/>", "<t title='B\xC3\xBCro'/>"},
        {"ASCII that says US-ASCII", "<?xml version='1.0' encoding='US-ASCII'?><t/>",
         "<?xml version='1.0' encoding='US-ASCII'?><t/>"},
    };
    // Each failure is labelled with the case's description.
    for (const Case& c : cases) EXPECT_EQ(XmlTextToUtf8(c.document), c.utf8) << c.what;
}

}  // namespace
}  // namespace zelk
