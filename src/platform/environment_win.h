// Texts written with environment variables ("%SystemRoot%\system32\SHELL32.dll", as folder
// entries and shell icon locations name their icons).
#pragma once

#include <string>

namespace zelk {

// The path `text` stands for, or the text itself when it holds no variable or does not expand
// within a path buffer.
std::string ExpandEnvironmentVariables(const std::string& text);

}  // namespace zelk
