// Zelk's texts are single-byte strings in the system code page; files meant for other tools are
// UTF-8. These convert between the two.
#pragma once

#include <string>
#include <string_view>

namespace zelk {

// True when the bytes are well-formed UTF-8 (plain ASCII is).
bool IsValidUtf8(std::string_view text);

// Platform: the system code page on Windows; natively a stand-in that reads bytes as Latin-1.
// Characters the target cannot hold become '?'.
std::string SystemToUtf8(std::string_view text);
std::string Utf8ToSystem(std::string_view text);

}  // namespace zelk
