/*
 * Parses a configured update-site base address into scheme, host and port, falling back to the
 * default site when the value is refused, and rebuilds browser addresses from it. Reads the site's
 * answers: the version file's leading bytes decide between current, new and unreachable, and the
 * change log becomes valid UTF-8 lines ending in CR LF. ReportFor turns an outcome, plus whether
 * every outcome is wanted, into what is shown. The helpers in the anonymous namespace serve only
 * ParseSiteAddress.
 */
#include "update/update_check.h"

#include "framework/utf8.h"

namespace zelk {
namespace {

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Labels of letters, digits and inner hyphens, separated by single dots.
bool IsValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t labelStart = 0;
    // The loop runs one past the end so the last label is checked as if a dot followed it; "a..b"
    // or a trailing dot give an empty label and are refused.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '.') {
            if (!IsHostCharacter(host[i])) return false;
            continue;
        }
        const std::string_view label = host.substr(labelStart, i - labelStart);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        labelStart = i + 1;
    }
    return true;
}

std::optional<int> ParsePort(std::string_view text) {
    // Five digits at most keep the value at or under 99999, far from int overflow; "0" and "65536"
    // fall to the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

// Only `text` is folded to lowercase, so `prefix` must already be lowercase.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<SiteAddress> ParseSiteAddress(std::string_view text) {
    SiteAddress site;
    if (StartsWithNoCase(text, "https://")) {
        text.remove_prefix(8);
    } else if (StartsWithNoCase(text, "http://")) {
        site.secure = false;
        site.port = 80;
        text.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    // A second colon ends up in the port text and fails ParsePort.
    const std::size_t colon = text.find(':');
    std::string_view host = text.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::optional<int> port = ParsePort(text.substr(colon + 1));
        if (!port) return std::nullopt;
        site.port = *port;
    }
    if (!IsValidHost(host)) return std::nullopt;
    site.host = std::string(host);
    return site;
}

SiteAddress UpdateSiteOrDefault(std::string_view configured) {
    if (std::optional<SiteAddress> site = ParseSiteAddress(configured)) return *site;
    // Relies on kDefaultUpdateSite itself parsing.
    return *ParseSiteAddress(kDefaultUpdateSite);
}

std::string SiteUrl(const SiteAddress& site, std::string_view path) {
    std::string url = site.secure ? "https://" : "http://";
    url += site.host;
    if (site.port != (site.secure ? 443 : 80)) url += ":" + std::to_string(site.port);
    url += path;
    return url;
}

UpdateOutcome OutcomeOf(const HttpAnswer& versionAnswer) {
    if (!versionAnswer.received || versionAnswer.status != 200) return UpdateOutcome::Unreachable;
    // substr stops at the body's end, so a shorter body compares unequal; "1.1.3\r\n" counts as
    // Current.
    const std::string_view published = std::string_view(versionAnswer.body).substr(0, kZelkVersion.size());
    return published == kZelkVersion ? UpdateOutcome::Current : UpdateOutcome::NewVersion;
}

std::string ChangeLogText(const HttpAnswer& answer) {
    if (!answer.received || answer.status != 200) return {};
    // The site writes UTF-8; a damaged byte (or a character the read limit cut) shows as U+FFFD
    // rather than reach the dialog as something that is no text at all.
    const std::string body = ToValidUtf8(answer.body);
    std::string text;
    std::string_view rest = body;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // LF and CR LF lines both end in CR LF; a last line without a break gets one, and a body
        // ending in a break adds no empty line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text += line;
        text += "\r\n";
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return text;
}

UpdateReport ReportFor(UpdateOutcome outcome, bool reportIfCurrent) {
    switch (outcome) {
        case UpdateOutcome::NewVersion: return UpdateReport::NewVersionDialog;
        case UpdateOutcome::Current: return reportIfCurrent ? UpdateReport::NoNewVersionMessage : UpdateReport::Nothing;
        case UpdateOutcome::Unreachable: return reportIfCurrent ? UpdateReport::FailureMessage : UpdateReport::Nothing;
    }
    return UpdateReport::Nothing;
}

}  // namespace zelk
