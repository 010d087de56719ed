// The rich-text documents of the about box and the option pages' link boxes. Their texts come
// from language files that any user can install, so every text is escaped before it becomes RTF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

// UTF-8 text as RTF that reads back as itself in any script: backslash and braces escaped, a line
// break as \line, every character beyond ASCII as \uN? (N the signed 16-bit UTF-16 unit, a
// surrogate pair as two escapes; the documents declare \uc1, so "?" is the one fallback
// character a reader without Unicode shows). An ill-formed byte shows as U+FFFD.
std::string RtfEscape(std::string_view text);

// The about box: "Zelk" and the version, the maker's lines, and the translator's credit.
std::string AboutDocument(std::string_view version, std::string_view translation);

// A link box of the usability page: one line of text (the page formats it as a link).
std::string LinkBoxDocument(std::string_view text);

// The address a clicked link opens: http:// or https:// followed by more as it is, "www." followed
// by more as http; nothing for anything else (files, other schemes), which is not opened.
std::optional<std::string> WebAddressOf(std::string_view text);

inline constexpr std::string_view kMakerName = "Tovira Software";

}  // namespace zelk
