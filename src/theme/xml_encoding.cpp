/*
 * Turns the bytes of a theme's config.xml into UTF-8 for the parser. A byte-order mark decides
 * first (UTF-8, or UTF-16 in either byte order). Without one, the encoding named in the XML
 * declaration is mapped to a code page, by the table or by a numbered name, and converted. When
 * that fails, text that is already valid UTF-8 is kept and anything else goes to LegacyToUtf8.
 */
#include "theme/xml_encoding.h"

#include <cctype>

#include "framework/utf8.h"
#include "platform/code_page.h"

namespace zelk {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values,
    // which the standard leaves undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct NamedCodePage {
    const char* name;
    unsigned codePage;
};

// Names are matched after lower-casing, so every entry must be written in lower case.
constexpr NamedCodePage kNamedCodePages[] = {
    {"utf-8", 65001},       {"utf8", 65001},         {"us-ascii", 20127},    {"ascii", 20127},
    // Files that say Latin-1 are in practice written in Windows-1252, which only adds printable
    // characters where Latin-1 has invisible controls (0x80-0x9F): they are read as Windows-1252.
    {"iso-8859-1", 1252},   {"iso_8859-1", 1252},    {"latin1", 1252},       {"l1", 1252},
    {"koi8-r", 20866},      {"koi8-u", 21866},       {"shift_jis", 932},     {"sjis", 932},
    {"windows-31j", 932},   {"cp932", 932},          {"euc-jp", 20932},      {"gb2312", 936},
    {"gbk", 936},           {"big5", 950},           {"euc-kr", 949},        {"ibm866", 866},
    {"cp866", 866},         {"tis-620", 874},        {"windows-874", 874},
};

// The number after `prefix` when the whole rest is digits.
std::optional<unsigned> NumberAfter(std::string_view name, std::string_view prefix) {
    // At most five digits may follow, so the number stays below 100000 and cannot overflow;
    // "cp1252" with prefix "cp" gives 1252.
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size() || name.size() > prefix.size() + 5)
        return std::nullopt;
    unsigned number = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    return number;
}

std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    // Bytes are paired into 16-bit units; an odd trailing byte is dropped. Little-endian 0x41 0x00
    // gives unit 0x0041.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return Utf16ToUtf8(units);
}

}  // namespace

std::optional<std::string> DeclaredXmlEncoding(std::string_view document) {
    // Whitespace must follow "<?xml", so "<?xml-stylesheet" is not taken for a declaration.
    if (document.substr(0, 5) != "<?xml" || document.size() < 6 || !IsXmlSpace(document[5])) return std::nullopt;
    // Without "?>", end is npos and the whole rest of the document is searched.
    const size_t end = document.find("?>");
    const std::string_view declaration = document.substr(0, end);
    size_t at = declaration.find("encoding");
    for (; at != std::string_view::npos; at = declaration.find("encoding", at + 1)) {
        // at is never 0 here, since the declaration starts with "<?xml " and so at - 1 is in
        // range.
        if (!IsXmlSpace(declaration[at - 1])) continue;
        size_t i = at + 8;
        while (i < declaration.size() && IsXmlSpace(declaration[i])) ++i;
        if (i >= declaration.size() || declaration[i] != '=') continue;
        ++i;
        while (i < declaration.size() && IsXmlSpace(declaration[i])) ++i;
        // A value without a quote gives up rather than searching on.
        if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return std::nullopt;
        const size_t close = declaration.find(declaration[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return std::string(declaration.substr(i + 1, close - i - 1));
    }
    return std::nullopt;
}

std::optional<unsigned> CodePageOfEncoding(std::string_view name) {
    const std::string lower = Lower(name);
    // Table names come first; "iso-8859-5" then gives 28590 + 5 = 28595.
    for (const NamedCodePage& named : kNamedCodePages)
        if (lower == named.name) return named.codePage;
    // ISO-8859-2 to -16 (there is no -12) are code pages 28592 to 28606.
    if (std::optional<unsigned> part = NumberAfter(lower, "iso-8859-"); part && *part >= 2 && *part <= 16 && *part != 12)
        return 28590 + *part;
    for (std::string_view prefix : {"windows-", "cp"})
        if (std::optional<unsigned> page = NumberAfter(lower, prefix); page && *page >= 1250 && *page <= 1258)
            return *page;
    return std::nullopt;
}

std::string XmlTextToUtf8(std::string_view document) {
    // A mark wins over any declaration and is itself dropped.
    if (document.substr(0, 3) == "\xEF\xBB\xBF") return ToValidUtf8(document.substr(3));
    if (document.substr(0, 2) == "\xFF\xFE") return Utf16BytesToUtf8(document.substr(2), false);
    if (document.substr(0, 2) == "\xFE\xFF") return Utf16BytesToUtf8(document.substr(2), true);
    if (const std::optional<std::string> name = DeclaredXmlEncoding(document)) {
        if (const std::optional<unsigned> codePage = CodePageOfEncoding(*name)) {
            // A failed conversion falls through to the guesses below.
            if (std::optional<std::string> text = CodePageToUtf8(document, *codePage)) return std::move(*text);
        }
    }
    if (IsValidUtf8(document)) return std::string(document);
    return LegacyToUtf8(document);
}

}  // namespace zelk
