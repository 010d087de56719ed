/*
 * Builds the chooser labels. A unique title stands alone; otherwise the title is followed by a
 * parenthesised list of what tells the copy apart. Each further fact is added only while the
 * copies still tie on everything before it, as counted by Sharing over the whole list, so the cost
 * grows with the square of the number of copies.
 */
#include "launcher/copy_labels.h"

#include <algorithm>
#include <functional>

#include "framework/text.h"

namespace zelk {
namespace {

// How many copies give the same answer as copy `at`.
int Sharing(const std::vector<CopyFacts>& copies, size_t at, const std::function<bool(const CopyFacts&, const CopyFacts&)>& same) {
    // Copy `at` matches itself, so an answer no other copy shares counts 1.
    return static_cast<int>(std::count_if(copies.begin(), copies.end(), [&](const CopyFacts& other) { return same(other, copies[at]); }));
}

}  // namespace

std::vector<std::string> CopyChoiceLabels(const std::vector<CopyFacts>& copies, const CopyLabelFormats& formats) {
    const auto sameTitle = [](const CopyFacts& a, const CopyFacts& b) { return a.title == b.title; };
    const auto sameStart = [](const CopyFacts& a, const CopyFacts& b) { return a.title == b.title && a.startTime == b.startTime; };
    const auto sameMonitor = [](const CopyFacts& a, const CopyFacts& b) {
        return a.title == b.title && a.startTime == b.startTime && a.monitor == b.monitor;
    };
    std::vector<std::string> labels;
    for (size_t at = 0; at < copies.size(); ++at) {
        const CopyFacts& copy = copies[at];
        if (Sharing(copies, at, sameTitle) < 2) {
            labels.push_back(copy.title);
            continue;
        }
        std::vector<std::string> parts;
        if (!copy.startTime.empty()) parts.push_back(FormatText(formats.started, copy.startTime));
        // The monitor is added only when the start time also ties, and only when it is known.
        if (Sharing(copies, at, sameStart) > 1 && copy.monitor > 0) {
            parts.push_back(FormatText(formats.monitor, std::to_string(copy.monitor)));
        }
        // The process number is added when even the monitor ties, or when neither time nor monitor
        // is known. Example: two "Notes" copies with the same start on monitor 1 both end with the
        // monitor and their PIDs.
        if (Sharing(copies, at, sameMonitor) > 1 || parts.empty()) parts.push_back("PID " + std::to_string(copy.processId));
        std::string label = copy.title + " (";
        for (size_t p = 0; p < parts.size(); ++p) label += (p ? ", " : "") + parts[p];
        labels.push_back(label + ")");
    }
    return labels;
}

}  // namespace zelk
