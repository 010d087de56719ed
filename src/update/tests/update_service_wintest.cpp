// The update check against a server of the test's own on 127.0.0.1.
// The tests' server needs winsock2.h ahead of windows.h.
#include "loopback_http_server_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "framework/tests/recording_messenger.h"
#include "framework/wide_text_win.h"
#include "update/update_service_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"
#include "update/new_version_dialog_win.h"

namespace zelk {
namespace {

using testing::LoopbackHttpServer;

// Short time-outs: a server that never answers must not hold the tests up.
constexpr HttpTimeouts kQuick{1000, 1000, 1000, 10000};
// A site that sends a byte every 300 ms never lets a call's 1-s time-out run out; only the
// check's 2-s deadline ends it. Without that, its million-byte answer would take days.
constexpr HttpTimeouts kDeadlineOnly{1000, 1000, 1000, 2000};
// Far beyond any wait of the tests: only an abort ends a call.
constexpr HttpTimeouts kNever{120000, 120000, 120000, 120000};
// Generous for a loaded machine, far short of what the site would take without the deadline.
constexpr auto kWithinDeadline = std::chrono::seconds(30);

std::chrono::steady_clock::duration TimeOf(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::steady_clock::now() - start;
}

SiteAddress SiteOf(const LoopbackHttpServer& server) { return *ParseSiteAddress(server.Site()); }

// Pumps messages until `condition` holds; false when it never did.
template <typename Condition>
bool PumpUntil(Condition condition) {
    for (int i = 0; i < 1000 && !condition(); ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        if (!condition()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return condition();
}

TEST(HttpGet, ReadsStatusAndBodyUpToTheLimit) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "1.1.2\r\n"}}});
    HttpAnswer answer = HttpGet(HttpGetArgs{SiteOf(server), "/Zelk/version.txt", 1024, kQuick});
    EXPECT_TRUE(answer.received);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "1.1.2\r\n");
    answer = HttpGet(HttpGetArgs{SiteOf(server), "/Zelk/version.txt", 3, kQuick});
    EXPECT_EQ(answer.body, "1.1");
    answer = HttpGet(HttpGetArgs{SiteOf(server), "/other", 1024, kQuick});
    EXPECT_TRUE(answer.received);
    EXPECT_EQ(answer.status, 404);
}

TEST(HttpGet, GivesUpOnASiteThatNeverAnswers) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "", true}}});
    const HttpAnswer answer = HttpGet(HttpGetArgs{SiteOf(server), "/Zelk/version.txt", 1024, kQuick});
    EXPECT_FALSE(answer.received);
    EXPECT_EQ(server.RequestCount("/Zelk/version.txt"), 1);
}

TEST(HttpGet, ASiteThatTricklesItsBodyIsLeftAtTheDeadline) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "", false, 300, true}}});
    HttpAnswer answer;
    const auto taken = TimeOf([&] { answer = HttpGet(HttpGetArgs{SiteOf(server), "/Zelk/version.txt", 1024, kDeadlineOnly}); });
    EXPECT_TRUE(server.Trickled());
    EXPECT_FALSE(answer.received);
    EXPECT_LT(taken, kWithinDeadline);
    // The change log after it shares the deadline: the whole check ends within it.
    LoopbackHttpServer both({{"/Zelk/version.txt", {200, "1.0"}}, {"/Zelk/changelog.txt", {200, "", false, 300, true}}});
    UpdateService::Result result;
    EXPECT_LT(TimeOf([&] { result = UpdateService::Fetch(SiteOf(both), kDeadlineOnly); }), kWithinDeadline);
    EXPECT_EQ(result.outcome, UpdateOutcome::NewVersion);
    EXPECT_EQ(result.changeLog, "");
}

// Closing the session ends a blocked call where the system allows it (Wine does not: the service
// gives such a check up at its deadline); an aborted check makes no further request.
TEST(HttpCheck, AnAbortedCheckAsksNothingMore) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "1.0"}}});
    HttpCheck check(kNever.totalMs);
    check.Abort();
    EXPECT_TRUE(check.Ended());
    EXPECT_FALSE(check.Get(HttpGetArgs{SiteOf(server), "/Zelk/version.txt", 1024, kNever}).received);
    EXPECT_EQ(server.RequestCount("/Zelk/version.txt"), 0);
}

TEST(UpdateFetch, ReadsTheChangeLogOnlyForANewVersion) {
    LoopbackHttpServer server(
        {{"/Zelk/version.txt", {200, "1.1.2"}}, {"/Zelk/changelog.txt", {200, "New:\nthings\n"}}});
    UpdateService::Result result = UpdateService::Fetch(SiteOf(server), kQuick);
    EXPECT_EQ(result.outcome, UpdateOutcome::NewVersion);
    EXPECT_EQ(result.changeLog, "New:\r\nthings\r\n");

    LoopbackHttpServer current({{"/Zelk/version.txt", {200, "1.1.3\n"}}});
    result = UpdateService::Fetch(SiteOf(current), kQuick);
    EXPECT_EQ(result.outcome, UpdateOutcome::Current);
    EXPECT_EQ(current.RequestCount("/Zelk/changelog.txt"), 0);

    LoopbackHttpServer broken({{"/Zelk/version.txt", {500, "1.1.2"}}});
    EXPECT_EQ(UpdateService::Fetch(SiteOf(broken), kQuick).outcome, UpdateOutcome::Unreachable);
}

struct ServiceFixture {
    explicit ServiceFixture(const std::string& site, const HttpTimeouts& timeouts = kQuick) {
        texts.LoadText("NONEWVERSION: up to date\nINFO: info\nUPDATECHECKFAILED: unreachable\n");
        UpdateServiceArgs args;
        args.texts = &texts;
        args.messenger = &messenger;
        args.owner = [] { return HWND{nullptr}; };
        args.site = site;
        args.timeouts = timeouts;
        args.openUrl = [this](HWND, const std::string& url) { opened.push_back(url); };
        args.askToDownload = [this](const std::string& changeLog) {
            shownLogs.push_back(changeLog);
            return answerYes;
        };
        service = std::make_unique<UpdateService>(args);
    }

    LanguageTable texts;
    RecordingMessenger messenger;
    std::vector<std::string> opened;
    std::vector<std::string> shownLogs;
    bool answerYes = false;
    std::unique_ptr<UpdateService> service;
};

TEST(UpdateService, SilentCheckShowsANewVersionWhenItArrivesAndNoOpensNothing) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "1.1.2"}}, {"/Zelk/changelog.txt", {200, "fixes"}}});
    ServiceFixture f(server.Site());
    f.service->StartSilentCheck();
    ASSERT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
    ASSERT_EQ(f.shownLogs.size(), 1u);
    EXPECT_EQ(f.shownLogs[0], "fixes\r\n");
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.messenger.shown.empty());
}

TEST(UpdateService, YesOpensTheDownloadPageOfTheConfiguredSite) {
    LoopbackHttpServer server({{"/Zelk/version.txt", {200, "2.0"}}});
    ServiceFixture f(server.Site());
    f.answerYes = true;
    f.service->CheckNow();
    ASSERT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0], server.Site() + "/Zelk/?ref=ZelkDirectUpdate");
    // The change log could not be read: the dialog shows an empty one.
    ASSERT_EQ(f.shownLogs.size(), 1u);
    EXPECT_EQ(f.shownLogs[0], "");
}

TEST(UpdateService, SilentCheckStaysQuietWhenCurrentOrUnreachable) {
    for (const LoopbackHttpServer::Reply& reply :
         {LoopbackHttpServer::Reply{200, "1.1.3\n"}, LoopbackHttpServer::Reply{404, "1.1.2"},
          LoopbackHttpServer::Reply{200, "", true}}) {
        LoopbackHttpServer server({{"/Zelk/version.txt", reply}});
        ServiceFixture f(server.Site());
        f.service->StartSilentCheck();
        EXPECT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
        EXPECT_TRUE(f.messenger.shown.empty());
        EXPECT_TRUE(f.shownLogs.empty());
    }
}

TEST(UpdateService, CheckNowReportsCurrentAndFailure) {
    LoopbackHttpServer current({{"/Zelk/version.txt", {200, "1.1.3\r\n"}}});
    ServiceFixture f(current.Site());
    f.service->CheckNow();
    ASSERT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
    ASSERT_EQ(f.messenger.shown.size(), 1u);
    EXPECT_EQ(f.messenger.shown[0].text, "up to date");
    EXPECT_EQ(f.messenger.shown[0].caption, "info");

    LoopbackHttpServer silent({{"/Zelk/version.txt", {200, "", true}}});
    ServiceFixture g(silent.Site());
    g.service->CheckNow();
    ASSERT_TRUE(PumpUntil([&] { return !g.service->CheckPending(); }));
    ASSERT_EQ(g.messenger.shown.size(), 1u);
    EXPECT_EQ(g.messenger.shown[0].text, "unreachable");
    EXPECT_TRUE(g.shownLogs.empty());
}

TEST(UpdateService, CheckNowReturnsAtOnceAndReportsWhenTheAnswerArrives) {
    LoopbackHttpServer silent({{"/Zelk/version.txt", {200, "", true}}});
    ServiceFixture f(silent.Site());
    f.service->CheckNow();
    // The window's thread goes on while the site is silent.
    EXPECT_TRUE(f.service->CheckPending());
    EXPECT_TRUE(f.messenger.shown.empty());
    ASSERT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
    ASSERT_EQ(f.messenger.shown.size(), 1u);
    EXPECT_EQ(f.messenger.shown[0].text, "unreachable");
}

TEST(UpdateService, CheckNowDuringTheSilentCheckReportsItsOutcomeOnce) {
    LoopbackHttpServer current({{"/Zelk/version.txt", {200, "1.1.3", false, 0}}});
    ServiceFixture f(current.Site());
    f.service->StartSilentCheck();
    f.service->CheckNow();
    ASSERT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
    ASSERT_EQ(f.messenger.shown.size(), 1u);
    EXPECT_EQ(f.messenger.shown[0].text, "up to date");
    EXPECT_EQ(current.RequestCount("/Zelk/version.txt"), 1);
}

// Some systems do not end a call that is receiving a header when its session is closed: the check
// is given up at its deadline all the same, and the next one starts afresh.
TEST(UpdateService, ACheckHeldByATricklingHeaderIsReportedAtItsDeadline) {
    LoopbackHttpServer trickling({{"/Zelk/version.txt", {200, "", false, 300, false}}});
    ServiceFixture f(trickling.Site(), kDeadlineOnly);
    f.service->CheckNow();
    ASSERT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
    EXPECT_TRUE(trickling.Trickled());
    ASSERT_EQ(f.messenger.shown.size(), 1u);
    EXPECT_EQ(f.messenger.shown[0].text, "unreachable");

    // The worker still held by the system does not hold the next check up.
    f.service->CheckNow();
    EXPECT_TRUE(f.service->CheckPending());
    ASSERT_TRUE(PumpUntil([&] { return !f.service->CheckPending(); }));
    EXPECT_EQ(f.messenger.shown.size(), 2u);
    EXPECT_LT(TimeOf([&] { f.service.reset(); }), kWithinDeadline);
}

TEST(UpdateService, TheEndAbortsACheckUnderWayAndWaitsOnlyAMoment) {
    LoopbackHttpServer silent({{"/Zelk/version.txt", {200, "", true}}});
    ServiceFixture f(silent.Site(), kNever);
    f.service->StartSilentCheck();
    ASSERT_TRUE(PumpUntil([&] { return silent.RequestCount("/Zelk/version.txt") == 1; }));
    EXPECT_LT(TimeOf([&] { f.service.reset(); }), kWithinDeadline);
    EXPECT_TRUE(f.messenger.shown.empty());
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// Rich text from the network is shown as the characters it is made of.
TEST(NewVersionDialog, ShowsTheChangeLogAsPlainText) {
    LoadLibraryA("Msftedit.dll");
    LanguageTable texts;
    texts.LoadText("NEWVERSION: new\nYES: Sure\nNO: Later\n");
    const std::string log = "{\\rtf1\\ansi {\\field{\\*\\fldinst HYPERLINK \"x\"}}bold}\r\n";
    CNewVersion dialog(texts, log);
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    char shown[256] = {};
    GetDlgItemTextA(dialog.Hwnd(), IDC_NEWVERSION_LOG, shown, sizeof(shown));
    EXPECT_EQ(std::string(shown).substr(0, log.size() - 2), log.substr(0, log.size() - 2));
    GetDlgItemTextA(dialog.Hwnd(), IDOK, shown, sizeof(shown));
    EXPECT_STREQ(shown, "Sure");
    GetDlgItemTextA(dialog.Hwnd(), IDCANCEL, shown, sizeof(shown));
    EXPECT_STREQ(shown, "Later");
}

// The change log is UTF-8 and may be written in any script.
TEST(NewVersionDialog, ShowsAChangeLogInAnyScript) {
    LoadLibraryA("Msftedit.dll");
    LanguageTable texts;
    texts.LoadText("NEWVERSION: new\nYES: Sure\nNO: Later\n");
    // "Новое: Ελληνικά, 日本語 😀 {\\rtf1}" and a line break.
    const std::string line =
        "\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB5: \xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC, "
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80 {\\rtf1}";
    CNewVersion dialog(texts, line + "\r\n");
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    HWND log = GetDlgItem(dialog.Hwnd(), IDC_NEWVERSION_LOG);
    std::wstring shown(static_cast<size_t>(GetWindowTextLengthW(log)) + 1, L'\0');
    shown.resize(static_cast<size_t>(GetWindowTextW(log, shown.data(), static_cast<int>(shown.size()))));
    EXPECT_EQ(shown.substr(0, Widen(line).size()), Widen(line));
}

}  // namespace
}  // namespace zelk
