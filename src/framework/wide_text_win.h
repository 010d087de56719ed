// The one door between Zelk's UTF-8 texts and the system's wide (UTF-16) calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

std::wstring Widen(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);
// Nothing for a lone surrogate or a zero inside: see Utf16ToUtf8Exactly.
std::optional<std::string> NarrowExactly(std::wstring_view wide);

}  // namespace zelk
