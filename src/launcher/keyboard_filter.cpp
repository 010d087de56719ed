#include "launcher/keyboard_filter.h"

#include "catalog/app_entry.h"
#include "platform/text_case.h"

namespace zelk {
namespace {

// Letters and digits continue a word; so does every byte above ASCII, which in a single-byte
// code page is mostly letters.
bool ContinuesWord(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return true;
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

}  // namespace

bool FilterText::Append(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || text_.size() >= kMaxLength) return false;
    text_.push_back(c);
    return true;
}

bool FilterText::RemoveLast() {
    if (text_.empty()) return false;
    text_.pop_back();
    return true;
}

std::string TypedTextToShow(const std::string& text, int width, const std::function<int(const std::string&)>& widthOf) {
    if (text.empty() || widthOf(text) <= width) return text;
    static const std::string kEllipsis = "...";
    // The shortest cut of the beginning that lets the rest fit; a shorter rest is never wider.
    size_t low = 1;
    size_t high = text.size();
    while (low < high) {
        const size_t cut = low + (high - low) / 2;
        if (widthOf(kEllipsis + text.substr(cut)) <= width) {
            high = cut;
        } else {
            low = cut + 1;
        }
    }
    if (low < text.size()) return kEllipsis + text.substr(low);
    return text.substr(text.size() - 1);
}

int MatchRank(std::string_view lowerName, std::string_view lowerText) {
    size_t at = lowerName.find(lowerText);
    if (at == std::string_view::npos) return -1;
    for (; at != std::string_view::npos; at = lowerName.find(lowerText, at + 1)) {
        if (at == 0 || !ContinuesWord(lowerName[at - 1])) return 0;
        if (lowerText.empty()) break;
    }
    return 1;
}

EntryFilter::EntryFilter() {
    std::string bytes(256, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
    lowerOf_ = LowerCaseSystem(bytes);
    if (lowerOf_.size() != bytes.size()) lowerOf_ = bytes;
}

std::string EntryFilter::Lower(const std::string& text) const {
    std::string lower(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) lower[i] = lowerOf_[static_cast<unsigned char>(text[i])];
    return lower;
}

const std::string& EntryFilter::LowerName(size_t index, const std::string& name) {
    KnownName& known = names_[index];
    if (known.lower.empty() || known.name != name) {
        known.name = name;
        known.lower = Lower(name);
    }
    return known.lower;
}

void EntryFilter::Remember(const std::vector<AppEntry>& entries) {
    names_.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) LowerName(i, entries[i].name);
}

std::vector<ShownEntry> EntryFilter::Match(const std::vector<AppEntry>& entries, const std::string& text) {
    std::vector<ShownEntry> shown;
    shown.reserve(entries.size());
    names_.resize(entries.size());
    const std::string lowerText = Lower(text);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int rank = text.empty() ? 0 : MatchRank(LowerName(i, entries[i].name), lowerText);
        if (rank >= 0) shown.push_back(ShownEntry{static_cast<int>(i), rank});
    }
    return shown;
}

}  // namespace zelk
