#include "platform/text_case.h"

#include "framework/text.h"

namespace zelk {

std::string LowerCaseSystem(const std::string& text) { return ToLowerAscii(text); }

}  // namespace zelk
