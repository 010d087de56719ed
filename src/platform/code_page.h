// Zelk's texts are UTF-8. Files written before Zelk wrote UTF-8 (a catalogue, a language file, a
// theme's config.xml) may hold the bytes of a single-byte or double-byte code page; these read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/utf8.h"

namespace zelk {

// Bytes in the system's legacy code page, the one programs used before they spoke UTF-8 (on
// Windows the locale's default ANSI code page: the process code page itself is UTF-8 now);
// natively a stand-in that reads bytes as Latin-1. Never fails: an unmapped byte reads as U+FFFD.
std::string LegacyToUtf8(std::string_view bytes);

// Bytes in the Windows code page `codePage` (1252, 28591 for ISO-8859-1, 65001 for UTF-8...);
// nothing when the code page is not known here or the bytes are not valid in it. Natively only
// UTF-8, US-ASCII, ISO-8859-1 and Windows-1252 are known.
std::optional<std::string> CodePageToUtf8(std::string_view bytes, unsigned codePage);

// The text of a file that names no encoding: a UTF-8 byte-order mark is dropped, valid UTF-8 is
// taken as it is, a file mostly in UTF-8 keeps it and only its stray bytes are read in the legacy
// code page, anything else is read in the legacy code page.
std::string TextFileToUtf8(std::string_view bytes);

inline constexpr unsigned kCodePageUtf8 = 65001;

}  // namespace zelk
