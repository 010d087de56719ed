// What tells running copies of a program apart, asked of the system for the copy chooser.
#pragma once

#include <vector>

#include "launch/process_list.h"
#include "launcher/copy_labels.h"

namespace zelk {

// For each copy: its main window's title, the time of day it started (the user's time format;
// empty when the system does not say), the monitor its main window is on (counted from 1 in the
// system's order; 0 without a window) and its process number.
std::vector<CopyFacts> FactsOfCopies(const std::vector<ProcessRecord>& copies);

}  // namespace zelk
