/*
 * Lower-cases a copy in place through CharLowerBuffA; empty text comes back unchanged.
 */
#include <windows.h>

#include "platform/text_case.h"

namespace zelk {

std::string LowerCaseSystem(const std::string& text) {
    std::string lower = text;
    if (!lower.empty()) CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

}  // namespace zelk
