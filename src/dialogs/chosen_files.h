// The files an open-file dialog reports. With several chosen, it reports their folder followed by
// their names, each ended by a zero, and a second zero after the last; one file comes as its
// whole path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// `block` is the dialog's whole buffer; nothing past the double zero is read.
std::vector<std::string> SplitChosenFiles(std::string_view block);

}  // namespace zelk
