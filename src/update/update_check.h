// What the update check asks the maker's web site and how it reads the answers. The requests
// themselves run in update_service_win; everything that decides lives here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/web_site.h"

namespace zelk {

// The version this program is; the site's version file is compared with it.
inline constexpr std::string_view kZelkVersion = "1.1.3";

// The maker's site, unless the profile value `updatesite` names another one. The value is a base
// address to which the paths below are appended; plain http is used only when it says so.
inline constexpr std::string_view kDefaultUpdateSite = kWebSite;
inline constexpr const char* kUpdateSiteKey = "updatesite";

inline constexpr std::string_view kVersionFilePath = "/Zelk/version.txt";
inline constexpr std::string_view kChangeLogPath = "/Zelk/changelog.txt";
inline constexpr std::string_view kDownloadPagePath = "/Zelk/?ref=ZelkDirectUpdate";
// The pages of further themes and languages.
inline constexpr std::string_view kMoreThemesPath = "/index.php?option=com_remository&Itemid=24&func=select&id=16";
inline constexpr std::string_view kMoreLanguagesPath = "/index.php?option=com_remository&Itemid=24&func=select&id=17";

// How much of each answer is read: the version file needs only its first bytes, and a change log
// larger than this is cut rather than held.
inline constexpr std::size_t kVersionReadLimit = 1024;
inline constexpr std::size_t kChangeLogReadLimit = 256 * 1024;

struct SiteAddress {
    bool secure = true;
    std::string host;
    int port = 443;
    friend bool operator==(const SiteAddress&, const SiteAddress&) = default;
};

// "https://host[:port]" or "http://host[:port]", with at most a trailing slash. The host is a DNS
// name or a dotted IPv4 address; user names, paths, queries and other schemes are refused.
std::optional<SiteAddress> ParseSiteAddress(std::string_view text);
// The configured site when it is a valid address, else the default one.
SiteAddress UpdateSiteOrDefault(std::string_view configured);
// The address of `path` (starting with a slash) on the site, for the browser.
std::string SiteUrl(const SiteAddress& site, std::string_view path);

// One answer of the site. `received` is false when no HTTP answer came at all.
struct HttpAnswer {
    bool received = false;
    int status = 0;
    std::string body;
};

enum class UpdateOutcome { NewVersion, Current, Unreachable };

// Only a 200 answer counts; its first bytes are compared with the program's version, byte for
// byte, and anything after them (a line break, more text) is ignored. There is no ordering: any
// other published number is "new". A shorter answer is different.
UpdateOutcome OutcomeOf(const HttpAnswer& versionAnswer);

// The change log as the dialog shows it: every line of the answer (UTF-8, a leading byte-order mark
// dropped, ill-formed bytes as U+FFFD) followed by CR LF. Empty when the answer is not a 200 one.
std::string ChangeLogText(const HttpAnswer& answer);

enum class UpdateReport { NewVersionDialog, NoNewVersionMessage, FailureMessage, Nothing };

// At start-up (`reportIfCurrent` false) only a new version is shown; from the button every
// outcome is reported.
UpdateReport ReportFor(UpdateOutcome outcome, bool reportIfCurrent);

}  // namespace zelk
