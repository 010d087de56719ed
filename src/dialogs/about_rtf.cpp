/*
 * Builds the RTF text of the about box and of a link box, and decides which clicked link text may
 * be opened. Every text placed into a document passes through RtfEscape, which reads it one UTF-8
 * character at a time and writes each character as ASCII RTF.
 */
#include "dialogs/about_rtf.h"

#include <cstdint>

#include "framework/utf8.h"
#include "update/update_check.h"

namespace zelk {

namespace {

// \uN takes a signed 16-bit N; \uc1 in the document says one fallback character follows.
void AppendUnicodeEscape(std::string& out, char16_t unit) {
    out += "\\u";
    out += std::to_string(static_cast<int16_t>(unit));
    out += '?';
}

}  // namespace

std::string RtfEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Utf8Char read = ReadUtf8Char(text, at);
        // Advances by the bytes the character took, so a multi-byte character is escaped only
        // once.
        at += read.length;
        const char32_t code = read.code;
        if (code == '\\' || code == '{' || code == '}') {
            escaped += '\\';
            escaped += static_cast<char>(code);
        } else if (code == '\n') {
            escaped += "\\line ";
        } else if (code == '\r') {
            // A carriage return is dropped, so a CR LF pair becomes a single \line.
            continue;
        } else if (code < 0x80) {
            escaped += static_cast<char>(code);
        } else if (code < 0x10000) {
            AppendUnicodeEscape(escaped, static_cast<char16_t>(code));
        } else {
            // Beyond the 16 bits of \uN: the surrogate pair, one escape for each half.
            const char32_t beyond = code - 0x10000;
            AppendUnicodeEscape(escaped, static_cast<char16_t>(0xD800 + (beyond >> 10)));
            AppendUnicodeEscape(escaped, static_cast<char16_t>(0xDC00 + (beyond & 0x3FF)));
        }
    }
    return escaped;
}

std::string AboutDocument(std::string_view version, std::string_view translation) {
    std::string document =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset1 Tahoma;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1\\pard";
    // The space after \fs22 ends the control word, so only one space shows before "v".
    document += "\\cf1\\lang3079\\b\\f0\\fs32 Zelk\\b0\\fs22  v" + RtfEscape(version) + "\\cf0\\par";
    document += "\\lang1033 " + RtfEscape(kMakerName) + "\\par\\par";
    document += "\\lang3079 " + RtfEscape(kDefaultUpdateSite) + "\\par\\par";
    document += " " + RtfEscape(translation) + "\\par\\par";
    document += "}";
    return document;
}

std::string LinkBoxDocument(std::string_view text) {
    return "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset1 MS Sans Serif;}}"
           "{\\colortbl ;\\red0\\green0\\blue255;}{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1\\pard\\f0\\fs17 " +
           RtfEscape(text) + "}}";
}

std::optional<std::string> WebAddressOf(std::string_view text) {
    auto startsWith = [text](std::string_view prefix) {
        if (text.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (startsWith("http://") || startsWith("https://")) return std::string(text);
    // Addresses the text box recognises without a scheme.
    if (startsWith("www.")) return "http://" + std::string(text);
    return std::nullopt;
}

}  // namespace zelk
