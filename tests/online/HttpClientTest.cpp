// The platform HTTP client against the game-server double over real loopback HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/support/GameServerDouble.h"
#include "online/support/Pump.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/Routine.h"
#include "platform/net/Http.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"

namespace {

class HttpClient : public ::testing::Test {
protected:
    // The HTTP settings are global and outlive a test. Requests are aborted here while the server
    // member still exists, and the size cap and timeout that some tests lower are put back.
    void TearDown() override {
        Http::AbortAll();
        Http::SetMaxBodyBytes(8u * 1024u * 1024u);
        Settings::ClearOverrides();
    }
    GameServerDouble server;
};

TEST_F(HttpClient, PostSendsFieldsInOrderWithValuesUnchanged) {
    WWWForm form;
    form.AddField("keycode", "a2V5");
    form.AddField("index_id", 7);
    form.AddField("name", "Ann & Bo = friends+ 100%");
    auto request = Http::Post(server.ScriptUrl("UpdateUserInfor.php"), form);
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->status(), 200);

    auto sent = server.RequestsTo("UpdateUserInfor.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].FieldNames(), (std::vector<std::string>{"keycode", "index_id", "name"}));
    EXPECT_EQ(sent[0].Field("name"), "Ann & Bo = friends+ 100%");
    // A space is sent as a plus sign and a real plus as %2B, so the two stay distinct on the other
    // side. Without escaping, the ampersand and the equals sign in the name would read as further
    // fields.
    EXPECT_EQ(sent[0].body, "keycode=a2V5&index_id=7&name=Ann+%26+Bo+%3D+friends%2B+100%25");
}

TEST_F(HttpClient, GetReturnsBinaryBodyBytes) {
    // The length is given because the data contains zero bytes; built from the literal alone, the
    // string would end after the 8 bytes before the first zero.
    std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    ServerReply reply = ServerReply::Text(picture);
    reply.contentType = "image/png";
    server.SetReply("avatar.png", reply);

    auto request = Http::Get(server.BaseUrl() + "avatar.png?size=64");
    ASSERT_TRUE(PumpUntilDone(*request));
    ASSERT_TRUE(request->succeeded()) << request->error();
    ASSERT_EQ(request->bytes().size(), picture.size());
    EXPECT_EQ(request->bytes()[8], 0);
    EXPECT_EQ(request->text(), picture);
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].Field("size"), "64");
}

struct BadReplyCase {
    const char* name;
    ServerReply reply;
    bool succeeds;
    const char* errorPart;  // part of the error text when it fails
    const char* body;       // the body when it succeeds
};

class HttpClientBadReplies : public HttpClient, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(HttpClientBadReplies, EndWithTheRightOutcome) {
    const BadReplyCase& c = GetParam();
    // The reply that never comes ends only by the timeout, so half a second keeps that case short.
    Settings::Override("request_timeout_s", "0.5");
    server.SetReply("GetUserInforFromServer.php", c.reply);
    WWWForm form;
    form.AddField("index_id", 5);
    auto request = Http::Post(server.ScriptUrl("GetUserInforFromServer.php"), form);
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->succeeded(), c.succeeds) << request->error();
    if (c.succeeds) {
        EXPECT_EQ(request->text(), c.body);
    } else {
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
        // A failed request hands out no body, so the HTML of an error page cannot be mistaken for
        // a reply.
        EXPECT_TRUE(request->text().empty());
    }
}

// The client judges the transfer and the HTTP status, not the content. A body reading "404" under
// status 200 therefore succeeds, while a real 404 status fails; making sense of the text is up to
// the caller.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientBadReplies,
    ::testing::Values(BadReplyCase{"NotJson", ServerReply::Text("Warning: mysql_connect()"), true, "", "Warning: mysql_connect()"},
                      BadReplyCase{"AccountNotCreated", ServerReply::Text("404"), true, "", "404"},
                      BadReplyCase{"HtmlErrorPage", ServerReply::HtmlErrorPage(), false, "HTTP 502", ""},
                      BadReplyCase{"HttpNotFound", ServerReply::Status(404, "Not Found"), false, "HTTP 404", ""},
                      BadReplyCase{"NeverAnswers", ServerReply::Hang(), false, "timed out", ""},
                      BadReplyCase{"DroppedConnection", ServerReply::Drop(), false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClient, ReplyAboveTheSizeCapFails) {
    server.SetReply("big.png", ServerReply::Text(std::string(5000, 'p')));
    // The cap is inclusive: a 5000-byte body passes with a cap of 5000 and fails with 4999.
    auto fits = Http::Get(server.BaseUrl() + "big.png", 5000);
    auto own = Http::Get(server.BaseUrl() + "big.png", 4999);
    ASSERT_TRUE(PumpUntilDone(*fits));
    ASSERT_TRUE(PumpUntilDone(*own));
    EXPECT_TRUE(fits->succeeded()) << fits->error();
    EXPECT_EQ(own->error(), "reply too large");

    Http::SetMaxBodyBytes(1000);
    auto global = Http::Get(server.BaseUrl() + "big.png");
    // The smaller of the two caps applies, so a request's own 10000 cannot lift the global 1000.
    auto cannotRaise = Http::Get(server.BaseUrl() + "big.png", 10000);
    ASSERT_TRUE(PumpUntilDone(*global));
    ASSERT_TRUE(PumpUntilDone(*cannotRaise));
    EXPECT_EQ(global->error(), "reply too large");
    EXPECT_EQ(cannotRaise->error(), "reply too large");
    EXPECT_TRUE(global->text().empty());
}

TEST_F(HttpClient, PlainHttpOffLoopbackIsNeverSent) {
    std::vector<HttpEvent> events;
    int id = Http::AddListener([&](const HttpEvent& e) { events.push_back(e); });
    auto request = Http::Post("http://game.example/Plumvane/NewServer/CreateUser.php", WWWForm{});
    // The listener can go at once, without any pumping, because the refusal is reported during the
    // Post call itself. The request is already done then and was not counted as in flight.
    Http::RemoveListener(id);
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("refused"), std::string::npos);
    EXPECT_EQ(Http::InFlight(), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, HttpEvent::Kind::Refused);
}

TEST_F(HttpClient, ListenersAndLogsNeverSeeTheQueryString) {
    std::vector<HttpEvent> events;
    std::vector<std::string> lines;
    int listener = Http::AddListener([&](const HttpEvent& e) { events.push_back(e); });
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto ok = Http::Get(server.ScriptUrl("GetTop10Day.php?token=s3cret"));
    server.SetReply("missing.php", ServerReply::Status(500, "boom"));
    // The failing request carries the secret too, because errors are reported on a path of their
    // own.
    auto failed = Http::Get(server.ScriptUrl("missing.php?token=s3cret"));
    ASSERT_TRUE(PumpUntilDone(*ok));
    ASSERT_TRUE(PumpUntilDone(*failed));
    Http::RemoveListener(listener);
    Log::RemoveSink(sink);

    // Two events for each of the two requests, one of them Finished.
    ASSERT_EQ(events.size(), 4u);
    int finished = 0;
    for (const HttpEvent& e : events) {
        EXPECT_EQ(e.address.find("s3cret"), std::string::npos) << e.address;
        if (e.kind == HttpEvent::Kind::Finished) {
            ++finished;
            EXPECT_TRUE(e.status == 200 || e.status == 500) << e.status;
        }
    }
    EXPECT_EQ(finished, 2);
    // With no captured lines the loop below would pass without having checked anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(HttpClient, ManyRequestsInFlightAllComplete) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 12; ++i) {
        WWWForm form;
        form.AddField("index_id", i);
        requests.push_back(Http::Post(server.ScriptUrl("GetTop10Week.php"), form));
    }
    // Waiting starts only after all twelve requests have been sent, so they overlap; afterwards
    // the in-flight count must be back at 0.
    for (auto& r : requests) {
        ASSERT_TRUE(PumpUntilDone(*r));
        EXPECT_TRUE(r->succeeded()) << r->error();
    }
    EXPECT_EQ(server.RequestsTo("GetTop10Week.php").size(), 12u);
    EXPECT_EQ(Http::InFlight(), 0);
}

}  // namespace

namespace {

// A routine of a component waits on a request the way the game's request routines do.
class Fetcher : public Component {
public:
    std::string url;
    // Empty means that the routine is still waiting: Update counts frames by it and
    // StepUntilResult polls it. A test's reply therefore needs a body that is not empty.
    std::string result;
    int framesWaited = 0;
    Routine Fetch() {
        auto request = Http::Get(url);
        // Suspends the routine until the request is done, so the outcome is read only when it is
        // final.
        co_await WaitForOperation(request);
        result = request->succeeded() ? request->text() : "failed: " + request->error();
    }
    void Update() override {
        if (result.empty()) ++framesWaited;
    }
};

class HttpInFrameLoop : public HttpClient {
protected:
    // Attaching comes after the reset, so the polling is hooked to the engine state the test runs
    // with. From then on stepping frames moves the requests along, and no separate pumping is
    // needed.
    void SetUp() override {
        Engine::ResetForTests();
        Http::AttachToEngine();
    }
    void TearDown() override {
        // Requests are aborted first, before the engine with the routines that wait on them is
        // reset.
        HttpClient::TearDown();
        Engine::ResetForTests();
    }
    bool StepUntilResult(Fetcher* f) {
        return Engine::StepUntil([&] {
            // The reply crosses a real socket in real time, so each check pauses for a millisecond
            // instead of racing through the frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !f->result.empty();
        }, 60.f);
    }
};

TEST_F(HttpInFrameLoop, RoutineResumesWhenTheReplyArrives) {
    server.SetReply("hello.txt", ServerReply::Text("hello"));
    auto* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = server.BaseUrl() + "hello.txt";
    f->StartCoroutine(f->Fetch());
    ASSERT_TRUE(StepUntilResult(f));
    EXPECT_EQ(f->result, "hello");
    EXPECT_GT(f->framesWaited, 0);  // the frame went on while the request was out
}

TEST_F(HttpInFrameLoop, AttachingAgainAfterAResetKeepsPolling) {
    // SetUp has attached already, so this is a second attachment, followed by a reset and a third.
    // The single Finished event at the end shows that repeated attaching does not report a request
    // twice.
    Http::AttachToEngine();
    Engine::ResetForTests();
    Http::AttachToEngine();
    int sent = 0;
    int id = Http::AddListener([&](const HttpEvent& e) { sent += e.kind == HttpEvent::Kind::Finished; });
    auto* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = server.BaseUrl() + "missing.txt";
    f->StartCoroutine(f->Fetch());
    ASSERT_TRUE(StepUntilResult(f));
    Http::RemoveListener(id);
    EXPECT_EQ(f->result, "failed: HTTP 404");
    EXPECT_EQ(sent, 1);
}

}  // namespace
