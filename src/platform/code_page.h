// Zelk's texts are single-byte strings in the system code page; files meant for other tools are
// UTF-8. These convert between the two.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/utf8.h"

namespace zelk {

// Platform: the system code page on Windows; natively a stand-in that reads bytes as Latin-1.
// Characters the target cannot hold become '?'.
std::string SystemToUtf8(std::string_view text);
std::string Utf8ToSystem(std::string_view text);

// The one door through which a name the system hands over in UTF-16 (a dropped file, a shortcut's
// target, a later start's command line) enters Zelk's code-page texts. A character the code page
// lacks would otherwise turn into a look-alike ("\uFF06" into "&", "\uFF3C" into "\\"), which
// changes what the name does once it is passed on; such a name, and one with a zero inside, is
// refused (nothing), so the caller can say so instead of passing on another name.
std::optional<std::string> WideToSystemExactly(std::wstring_view wide);
// A refused name for a message: every character the code page lacks shows as '?'.
std::string WideToSystemForDisplay(std::wstring_view wide);

}  // namespace zelk
