// The name a screen reader says for a control, made from the label a sighted user reads beside it:
// without the access-key mark ("&&" stays one "&"), the trailing "..." of a button that opens a
// dialog or the ":" of a field's label, and the spaces around. Pure logic.
#pragma once

#include <string>
#include <string_view>

namespace zelk {

std::string ReaderName(std::string_view label);

}  // namespace zelk
