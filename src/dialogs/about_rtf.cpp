#include "dialogs/about_rtf.h"

#include "update/update_check.h"

namespace zelk {

std::string RtfEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            escaped += '\\';
            escaped += c;
        } else if (byte > 127) {
            escaped += "\\'";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        } else if (c == '\n') {
            escaped += "\\line ";
        } else if (c != '\r') {
            escaped += c;
        }
    }
    return escaped;
}

std::string AboutDocument(std::string_view version, std::string_view translation) {
    std::string document =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Tahoma;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1\\pard";
    document += "\\cf1\\lang3079\\b\\f0\\fs32 Zelk\\b0\\fs22  v" + RtfEscape(version) + "\\cf0\\par";
    document += "\\lang1033 " + RtfEscape(kMakerName) + "\\par\\par";
    document += "\\lang3079 " + RtfEscape(kDefaultUpdateSite) + "\\par\\par";
    document += " " + RtfEscape(translation) + "\\par\\par";
    document += "}";
    return document;
}

std::string LinkBoxDocument(std::string_view text) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}"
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
