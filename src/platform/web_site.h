// The maker's web site: the help pages, the pages of further themes and languages, and the
// update check all live under this address.
#pragma once

namespace zelk {

inline constexpr const char* kWebSite = "https://www.tovira-software.example";

}  // namespace zelk
