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

int MatchRank(std::string_view lowerName, std::string_view lowerText) {
    size_t at = lowerName.find(lowerText);
    if (at == std::string_view::npos) return -1;
    for (; at != std::string_view::npos; at = lowerName.find(lowerText, at + 1)) {
        if (at == 0 || !ContinuesWord(lowerName[at - 1])) return 0;
        if (lowerText.empty()) break;
    }
    return 1;
}

const std::string& EntryFilter::LowerName(size_t index, const std::string& name) {
    KnownName& known = names_[index];
    if (known.lower.empty() || known.name != name) {
        known.name = name;
        known.lower = LowerCaseSystem(name);
    }
    return known.lower;
}

std::vector<ShownEntry> EntryFilter::Match(const std::vector<AppEntry>& entries, const std::string& text) {
    std::vector<ShownEntry> shown;
    shown.reserve(entries.size());
    names_.resize(entries.size());
    const std::string lowerText = LowerCaseSystem(text);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int rank = text.empty() ? 0 : MatchRank(LowerName(i, entries[i].name), lowerText);
        if (rank >= 0) shown.push_back(ShownEntry{static_cast<int>(i), rank});
    }
    return shown;
}

}  // namespace zelk
