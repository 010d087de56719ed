// Letter case of single-byte texts as the system's code page maps it.
#pragma once

#include <string>

namespace zelk {

// Lower case through the system's single-byte mapping (natively the Latin-1 stand-in).
std::string LowerCaseSystem(const std::string& text);

}  // namespace zelk
