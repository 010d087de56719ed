// What the running-copy chooser lists for each copy: its window's title, and where two copies show
// the same title, what tells them apart: the time the copy started, then the monitor its window is
// on, then its process number. Pure text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

struct CopyFacts {
    std::string title;
    std::string startTime;  // as the user reads a time of day; empty when unknown
    int monitor = 0;        // counted from 1; 0 when unknown
    std::uint32_t processId = 0;
};

// The language's formats, each with one "%s": "started at %s", "on monitor %s".
struct CopyLabelFormats {
    std::string started;
    std::string monitor;
};

// One label per copy, in the order given.
std::vector<std::string> CopyChoiceLabels(const std::vector<CopyFacts>& copies, const CopyLabelFormats& formats);

}  // namespace zelk
