/*
 * Tests the update check's pure logic: site addresses, version outcomes, change-log text and which
 * report each outcome gets. The fuzz target's seeds are also run, so its checks hold without a
 * fuzzing build.
 */
#include "update/update_check.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(UpdateSite, AcceptsBaseAddressesOnly) {
    struct Case {
        const char* text;
        std::optional<SiteAddress> expected;
    };
    // Only http or https, a host and an optional port from 1 to 65535 are accepted, with at most
    // one trailing slash. A missing scheme, other schemes, user info, a path, a query, a malformed
    // host, port 0 or 65536, and an empty or non-numeric port all give nothing.
    const Case cases[] = {
        {"https://www.tovirasoftware.com", SiteAddress{true, "www.tovirasoftware.com", 443}},
        {"HTTPS://Example.org/", SiteAddress{true, "Example.org", 443}},
        {"http://127.0.0.1:8123", SiteAddress{false, "127.0.0.1", 8123}},
        {"http://localhost", SiteAddress{false, "localhost", 80}},
        {"https://host:65535", SiteAddress{true, "host", 65535}},
        {"", std::nullopt},
        {"www.tovirasoftware.com", std::nullopt},
        {"ftp://host", std::nullopt},
        {"file://C:/x", std::nullopt},
        {"https://", std::nullopt},
        {"https://host:0", std::nullopt},
        {"https://host:65536", std::nullopt},
        {"https://host:", std::nullopt},
        {"https://host:12a", std::nullopt},
        {"https://user@host", std::nullopt},
        {"https://host/path", std::nullopt},
        {"https://host?x=1", std::nullopt},
        {"https://-host.com", std::nullopt},
        {"https://host..com", std::nullopt},
        {"https://ho st", std::nullopt},
        {"http://host//", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSiteAddress(c.text), c.expected) << c.text;
}

TEST(UpdateSite, FallsBackToTheDefaultAndBuildsAddresses) {
    // Not a base address, so the default site is used; the test expects it to be a secure one.
    const SiteAddress fallback = UpdateSiteOrDefault("javascript:alert(1)");
    EXPECT_TRUE(fallback.secure);
    EXPECT_EQ(SiteUrl(fallback, kDownloadPagePath), std::string(kDefaultUpdateSite) + "/Zelk/?ref=ZelkDirectUpdate");
    EXPECT_EQ(SiteUrl(UpdateSiteOrDefault("http://127.0.0.1:8080/"), kVersionFilePath),
              "http://127.0.0.1:8080/Zelk/version.txt");
    // Port 443 on an https site is left out of the built address. A trailing slash on the
    // configured site does not double the path's slash.
    EXPECT_EQ(SiteUrl(UpdateSiteOrDefault("https://a.b:443"), kChangeLogPath), "https://a.b/Zelk/changelog.txt");
}

TEST(UpdateCheck, OnlyADifferentTwoHundredAnswerIsANewVersion) {
    struct Case {
        HttpAnswer answer;
        UpdateOutcome expected;
    };
    // A 200 body whose first word is 1.1.3 is current; any other 200 body is a new version, even
    // an empty one or a bare 1.1. prefix. Any other status, or no answer at all, is unreachable.
    const Case cases[] = {
        {{true, 200, "1.1.3"}, UpdateOutcome::Current},
        {{true, 200, "1.1.3\r\n"}, UpdateOutcome::Current},
        {{true, 200, "1.1.3 and more"}, UpdateOutcome::Current},
        {{true, 200, "1.1.2"}, UpdateOutcome::NewVersion},
        {{true, 200, "2.0"}, UpdateOutcome::NewVersion},
        {{true, 200, "1.1."}, UpdateOutcome::NewVersion},
        {{true, 200, ""}, UpdateOutcome::NewVersion},
        {{true, 404, "1.1.2"}, UpdateOutcome::Unreachable},
        {{true, 500, ""}, UpdateOutcome::Unreachable},
        {{true, 302, "1.1.3"}, UpdateOutcome::Unreachable},
        {{false, 0, ""}, UpdateOutcome::Unreachable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutcomeOf(c.answer), c.expected) << c.answer.status << " '" << c.answer.body << "'";
}

TEST(UpdateCheck, ChangeLogLinesEndInCarriageReturnLineFeed) {
    // A bare LF becomes CRLF, and a last line without an ending gets one. A trailing newline adds
    // no empty line: one, blank, two gives three lines. A non-200 or unreceived answer gives empty
    // text.
    EXPECT_EQ(ChangeLogText({true, 200, "a\nb\r\nc"}), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(ChangeLogText({true, 200, "one\n\ntwo\n"}), "one\r\n\r\ntwo\r\n");
    EXPECT_EQ(ChangeLogText({true, 200, ""}), "");
    EXPECT_EQ(ChangeLogText({true, 404, "Not found"}), "");
    EXPECT_EQ(ChangeLogText({false, 0, "x"}), "");
    // Rich text arrives as the characters it is made of.
    EXPECT_EQ(ChangeLogText({true, 200, "{\\rtf1 x}"}), "{\\rtf1 x}\r\n");
}

TEST(UpdateCheck, TheChangeLogIsReadAsUtf8) {
    // Greek, Japanese and an emoji arrive as they are; a mark is no part of the first line.
    EXPECT_EQ(ChangeLogText({true, 200, "\xEF\xBB\xBF\xCE\x9D\xCE\xAD\xCE\xBF\n\xE6\x96\xB0 \xF0\x9F\x8E\x89"}),
              "\xCE\x9D\xCE\xAD\xCE\xBF\r\n\xE6\x96\xB0 \xF0\x9F\x8E\x89\r\n");
    // A stray byte, and an emoji cut by the read limit, become U+FFFD.
    EXPECT_EQ(ChangeLogText({true, 200, "a\xFF b\n\xF0\x9F"}), "a\xEF\xBF\xBD b\r\n\xEF\xBF\xBD\xEF\xBF\xBD\r\n");
}

TEST(UpdateCheck, StartUpReportsOnlyANewVersion) {
    // With false, the start-up check, only a new version is reported; with true, being current and
    // failure each get their own message.
    EXPECT_EQ(ReportFor(UpdateOutcome::NewVersion, false), UpdateReport::NewVersionDialog);
    EXPECT_EQ(ReportFor(UpdateOutcome::Current, false), UpdateReport::Nothing);
    EXPECT_EQ(ReportFor(UpdateOutcome::Unreachable, false), UpdateReport::Nothing);
    EXPECT_EQ(ReportFor(UpdateOutcome::NewVersion, true), UpdateReport::NewVersionDialog);
    EXPECT_EQ(ReportFor(UpdateOutcome::Current, true), UpdateReport::NoNewVersionMessage);
    EXPECT_EQ(ReportFor(UpdateOutcome::Unreachable, true), UpdateReport::FailureMessage);
}

}  // namespace
}  // namespace zelk

// The fuzz target is linked into the tests; it returns 0 and traps when one of its checks fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zelk {
namespace {

// The fuzz target's own checks hold on the inputs that once mattered.
TEST(UpdateFuzzTarget, RunsOnItsSeeds) {
    // Empty input, a lone line break, a current version, two site addresses with ports, and RTF
    // with mixed line ends.
    const std::string seeds[] = {"", "\n", "1.1.3\r\n", "https://a.b:1/", "http://127.0.0.1:80", "{\\rtf1}\r\r\n\n"};
    for (const std::string& seed : seeds)
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()), 0);
}

}  // namespace
}  // namespace zelk
