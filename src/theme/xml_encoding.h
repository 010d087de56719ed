// A theme's config.xml may be written in any encoding its XML declaration names; Zelk's parser
// and texts take UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// The value of the `encoding` pseudo-attribute of the declaration that opens the document
// ("ISO-8859-1"); nothing when there is no declaration or it names no encoding.
std::optional<std::string> DeclaredXmlEncoding(std::string_view document);

// The Windows code page of an encoding name, in any letter case ("utf-8" 65001, "ISO-8859-1"
// 28591, "windows-1251" 1251, "Shift_JIS" 932...); nothing for a name not known here.
std::optional<unsigned> CodePageOfEncoding(std::string_view name);

// The document's text in UTF-8: a byte-order mark decides first (UTF-8 or UTF-16), then the
// declared encoding when its bytes are valid in it; an undeclared or unknown encoding reads as
// UTF-8 when the bytes are valid UTF-8, and else in the legacy code page, as files written
// before Zelk read UTF-8 were.
std::string XmlTextToUtf8(std::string_view document);

}  // namespace zelk
