#include "theme/xml_prefix.h"

#include <tinyxml2.h>

#include <string>
#include <vector>

namespace zelk {
namespace {

bool IsNameEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

// Where each tag of `text` ends (one past its '>'), for as far as the tags can be told apart.
std::vector<size_t> TagEnds(std::string_view text) {
    std::vector<size_t> ends;
    size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) return ends;
        size_t end;
        if (text.substr(at, 4) == "<!--") {
            end = text.find("-->", at + 4);
            if (end != std::string_view::npos) end += 3;
        } else if (text.substr(at, 9) == "<![CDATA[") {
            end = text.find("]]>", at + 9);
            if (end != std::string_view::npos) end += 3;
        } else {
            // Attribute values may hold '>'.
            char quote = 0;
            end = std::string_view::npos;
            for (size_t i = at + 1; i < text.size(); ++i) {
                if (quote) {
                    if (text[i] == quote) quote = 0;
                } else if (text[i] == '"' || text[i] == '\'') {
                    quote = text[i];
                } else if (text[i] == '>') {
                    end = i + 1;
                    break;
                }
            }
        }
        if (end == std::string_view::npos) return ends;
        ends.push_back(end);
        at = end;
    }
}

// `prefix` followed by the end tags of the elements still open at its end.
std::string Closed(std::string_view prefix) {
    std::vector<std::string_view> open;
    size_t start = 0;
    for (size_t end : TagEnds(prefix)) {
        const size_t at = prefix.find('<', start);
        const std::string_view tag = prefix.substr(at, end - at);
        start = end;
        if (tag.size() < 3 || tag[1] == '!' || tag[1] == '?' || tag[tag.size() - 2] == '/') continue;
        const bool closing = tag[1] == '/';
        size_t nameEnd = closing ? 2 : 1;
        while (nameEnd < tag.size() && !IsNameEnd(tag[nameEnd])) ++nameEnd;
        const std::string_view name = tag.substr(closing ? 2 : 1, nameEnd - (closing ? 2 : 1));
        if (!closing) {
            open.push_back(name);
        } else if (!open.empty()) {
            open.pop_back();
        }
    }
    std::string closed(prefix);
    for (auto name = open.rbegin(); name != open.rend(); ++name) {
        closed += "</";
        closed += *name;
        closed += '>';
    }
    return closed;
}

bool ParsesWhenClosed(tinyxml2::XMLDocument& document, std::string_view prefix) {
    const std::string text = Closed(prefix);
    return document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
}

}  // namespace

bool ParseKeepingPrefix(tinyxml2::XMLDocument& document, std::string_view content) {
    if (document.Parse(content.data(), content.size()) == tinyxml2::XML_SUCCESS) return true;
    // The longest well-formed prefix, found by halving over the tag ends: every prefix ending
    // before the first error parses once closed, none ending after it does.
    const std::vector<size_t> ends = TagEnds(content);
    size_t low = 0;
    size_t high = ends.size();
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (ParsesWhenClosed(document, content.substr(0, ends[middle - 1]))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    if (low == 0 || !ParsesWhenClosed(document, content.substr(0, ends[low - 1]))) document.Clear();
    return false;
}

}  // namespace zelk
