/*
 * Copies the label without its access-key marks, then trims spaces and tabs and removes at most
 * one ellipsis, then three dots, then a colon, in that order, trimming again after each.
 */
#include "dialogs/reader_name.h"

namespace zelk {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string ReaderName(std::string_view label) {
    std::string name;
    name.reserve(label.size());
    for (size_t at = 0; at < label.size(); ++at) {
        // A single "&" at the very end of the label is dropped.
        if (label[at] == '&') {
            // "&&" is a shown "&"; a single one only marks the next letter.
            if (at + 1 < label.size() && label[at + 1] == '&') {
                name += '&';
                ++at;
            }
            continue;
        }
        name += label[at];
    }
    std::string_view rest = TrimSpaces(name);
    // "…" in UTF-8, then the three dots, then a label's colon.
    for (std::string_view end : {std::string_view("\xE2\x80\xA6"), std::string_view("..."), std::string_view(":")}) {
        if (EndsWith(rest, end)) {
            rest.remove_suffix(end.size());
            rest = TrimSpaces(rest);
        }
    }
    return std::string(rest);
}

}  // namespace zelk
