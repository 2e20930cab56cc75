#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "acquisition/Http_Client.h"
#include "support/Scripted_Server.h"

namespace {

using namespace std::chrono;

const std::string ok_hello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";

std::string Reply(const std::string& status, const std::string& headers, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

std::string Expected_Head(const std::string& target, const std::string& host, const std::string& extra = "")
{
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nAccept: text/html, */*\r\nAccept-Encoding: identity\r\nUser-Agent: Mozilla/3.0 (compatible; Indy "
           "Library)\r\n" +
           extra + "\r\n";
}

std::string Host_Of(const Scripted_Server& server)
{
    return "127.0.0.1:" + std::to_string(server.Port());
}

// A port on 127.0.0.1 where nothing listens.
int Closed_Port()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(Http_Client, Sends_Exact_Request_Bytes_With_Raw_Password_And_Cut_Fragment)
{
    Scripted_Server server({{Step::Read(), Step::Send(ok_hello)}});
    T_Http_Client client;
    std::string body = "X";
    client.Get(server.Base_Url() + "/snapshot.cgi?user=admin&pwd=a&b c#rest", body);
    EXPECT_EQ(body, "Xhello");  // appended to what the caller had
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], Expected_Head("/snapshot.cgi?user=admin&pwd=a&b c", Host_Of(server)));
}

TEST(Http_Client, Ipv6_Literal_Host_Line_In_Brackets)
{
    std::unique_ptr<Scripted_Server> server;
    try {
        server = std::make_unique<Scripted_Server>(std::vector<Connection_Script>{{Step::Read(), Step::Send(ok_hello)}},
                                                   true);
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    T_Http_Client client;
    std::string body;
    client.Get(server->Base_Url() + "/x", body);
    EXPECT_EQ(server->Requests().at(0), Expected_Head("/x", "[::1]:" + std::to_string(server->Port())));
}

TEST(Http_Client, Answers_Basic_Challenge_Once_With_Decoded_User_Information_Then_Up_Front)
{
    const std::string challenge = Reply("401 Unauthorized", "WWW-Authenticate: Basic realm=\"cam\"\r\n", "denied");
    Scripted_Server server({{Step::Read(), Step::Send(challenge), Step::Read(), Step::Send(ok_hello), Step::Read(),
                             Step::Send(ok_hello), Step::Read(), Step::Send(challenge)}});
    T_Http_Client client;
    std::string body;
    client.Get("http://admin:pa%3Ass@127.0.0.1:" + std::to_string(server.Port()) + "/a", body);
    EXPECT_EQ(body, "hello");  // the 401 page is never taken for the answer
    const std::string basic = "Authorization: Basic YWRtaW46cGE6c3M=\r\n";  // admin:pa:ss
    std::string second;
    client.Get("/c", second);
    // A 401 to an answer that was sent is a wrong password: refused, with no second answer.
    std::string third;
    EXPECT_THROW(client.Get("/d", third), E_Http_Protocol_Error);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], Expected_Head("/a", Host_Of(server)));
    EXPECT_EQ(requests[1], Expected_Head("/a", Host_Of(server), basic));
    EXPECT_EQ(requests[2], Expected_Head("/c", Host_Of(server), basic));
    EXPECT_EQ(requests[3], Expected_Head("/d", Host_Of(server), basic));
    EXPECT_EQ(server.Connections_Accepted(), 1);
}

TEST(Http_Client, Refuses_401_Without_A_Login)
{
    const std::string challenge = Reply("401 Unauthorized", "WWW-Authenticate: Basic realm=\"cam\"\r\n", "denied");
    Scripted_Server server({{Step::Read(), Step::Send(challenge)}});
    T_Http_Client client;
    std::string body;
    try {
        client.Get(server.Base_Url() + "/a", body);
        FAIL();
    } catch (const E_Http_Protocol_Error& e) {
        EXPECT_EQ(e.Error_Code, 401);
        EXPECT_STREQ(e.what(), "HTTP/1.1 401 Unauthorized");
        EXPECT_EQ(e.Reply_Body, "denied");
    }
    EXPECT_TRUE(body.empty());
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(Http_Client, Answers_Digest_With_The_Request_Target_And_Reuses_The_Nonce)
{
    const std::string challenge =
        Reply("401 Unauthorized",
              "WWW-Authenticate: Basic realm=\"cam\"\r\n"
              "WWW-Authenticate: Digest realm=\"cam\", nonce=\"n1\", qop=\"auth,auth-int\", opaque=\"op\"\r\n",
              "denied");
    Scripted_Server server({{Step::Read(), Step::Send(challenge), Step::Read(), Step::Send(ok_hello), Step::Read(),
                             Step::Send(ok_hello)}});
    T_Http_Client client;
    client.Set_Login({"admin", "secret"});
    std::string body;
    client.Get(server.Base_Url() + "/snapshot.cgi?user=admin&pwd=secret", body);
    client.Get(server.Base_Url() + "/snapshot.cgi?user=admin&pwd=secret", body);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (int nc = 1; nc <= 2; ++nc) {
        const std::string& head = requests[static_cast<std::size_t>(nc)];
        SCOPED_TRACE(head);
        EXPECT_NE(head.find("Authorization: Digest username=\"admin\", realm=\"cam\", nonce=\"n1\", "
                            "uri=\"/snapshot.cgi?user=admin&pwd=secret\", response=\""),
                  std::string::npos);
        EXPECT_NE(head.find("opaque=\"op\", qop=auth, nc=0000000" + std::to_string(nc) + ", cnonce=\""),
                  std::string::npos);
    }
    EXPECT_EQ(client.Authenticator().Nonce_Count(), 2u);
}

TEST(Http_Client, Sends_Cookie_On_Next_Request_Only_When_Allowed)
{
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        const std::string first = Reply("200 OK", "Set-Cookie: sid=42; Path=/\r\n", "one");
        Scripted_Server server({{Step::Read(), Step::Send(first), Step::Read(), Step::Send(ok_hello)}});
        Http_Settings settings;
        settings.AllowCookies = allow;
        T_Http_Client client(settings);
        std::string body;
        client.Get(server.Base_Url() + "/snapshot.cgi", body);
        client.Get(server.Base_Url() + "/snapshot.cgi", body);
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].find("Cookie"), std::string::npos);
        EXPECT_EQ(requests[1], Expected_Head("/snapshot.cgi", Host_Of(server), allow ? "Cookie: sid=42\r\n" : ""));
    }
}

struct Refusal_Case {
    const char* name;
    std::string reply;
    int code;
    const char* message;
    const char* reply_body;
};

class Http_Client_Refusals : public ::testing::TestWithParam<Refusal_Case> {};

TEST_P(Http_Client_Refusals, Leave_Body_Untouched_And_Carry_The_Reply)
{
    const auto& c = GetParam();
    Scripted_Server server({{Step::Read(), Step::Send(c.reply), Step::Read(), Step::Send(ok_hello)}});
    T_Http_Client client;
    std::string body = "kept";
    try {
        client.Get(server.Base_Url() + "/x", body);
        FAIL() << "accepted";
    } catch (const E_Http_Protocol_Error& e) {
        EXPECT_EQ(e.Error_Code, c.code);
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(e.Reply_Body, c.reply_body);
    }
    EXPECT_EQ(body, "kept");
    // The refused body was read completely: the kept connection serves the next call.
    client.Get(server.Base_Url() + "/y", body);
    EXPECT_EQ(body, "kepthello");
    EXPECT_EQ(server.Connections_Accepted(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Http_Client_Refusals,
    ::testing::Values(
        Refusal_Case{"found_302", Reply("302 Found", "Location: /elsewhere\r\n", "moved"), 302, "HTTP/1.1 302 Found",
                     "moved"},
        Refusal_Case{"location_on_200", Reply("200 OK", "Location: /elsewhere\r\n", "page"), 200, "HTTP/1.1 200 OK",
                     "page"},
        Refusal_Case{"not_found_404", Reply("404 Not Found", "", "<html>no</html>"), 404, "HTTP/1.1 404 Not Found",
                     "<html>no</html>"},
        Refusal_Case{"not_modified_304", Reply("304 Not Modified", "", ""), 304, "HTTP/1.1 304 Not Modified", ""},
        Refusal_Case{"chunked_500", "HTTP/1.1 500 Oops\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nbad\r\n0\r\n\r\n", 500,
                     "HTTP/1.1 500 Oops", "bad"},
        Refusal_Case{"no_status_number", Reply("abc", "", "?"), -1, "HTTP/1.1 abc", "?"}),
    [](const auto& row) { return std::string(row.param.name); });

struct Reuse_Case {
    const char* name;
    std::vector<Connection_Script> scripts;
    int connections;  // accepted for two calls
};

class Http_Client_Reuse : public ::testing::TestWithParam<Reuse_Case> {};

TEST_P(Http_Client_Reuse, Counts_Connections)
{
    Scripted_Server server(GetParam().scripts);
    T_Http_Client client;
    std::string first, second;
    client.Get(server.Base_Url() + "/a", first);
    server.Wait_Idle(200);  // let a closing server finish closing
    client.Get(server.Base_Url() + "/b", second);
    EXPECT_EQ(first, "hello");
    EXPECT_EQ(second, "hello");
    EXPECT_EQ(server.Connections_Accepted(), GetParam().connections);
}

const std::string http10 = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";

INSTANTIATE_TEST_SUITE_P(
    Cases, Http_Client_Reuse,
    ::testing::Values(Reuse_Case{"http10_without_connection_header_kept",
                                 {{Step::Read(), Step::Send(http10), Step::Read(), Step::Send(http10)}},
                                 1},
                      Reuse_Case{"keep_alive_header_kept",
                                 {{Step::Read(), Step::Send(Reply("200 OK", "Connection: keep-alive\r\n", "hello")),
                                   Step::Read(), Step::Send(ok_hello)}},
                                 1},
                      Reuse_Case{"upper_case_close_closes",
                                 {{Step::Read(), Step::Send(Reply("200 OK", "Connection: CLOSE\r\n", "hello"))},
                                  {Step::Read(), Step::Send(ok_hello)}},
                                 2},
                      Reuse_Case{"proxy_connection_close_closes",
                                 {{Step::Read(), Step::Send(Reply("200 OK", "Proxy-Connection: close\r\n", "hello"))},
                                  {Step::Read(), Step::Send(ok_hello)}},
                                 2},
                      Reuse_Case{
                          "server_close_without_header_reconnects",
                          {{Step::Read(), Step::Send(http10), Step::Close()}, {Step::Read(), Step::Send(ok_hello)}},
                          2},
                      Reuse_Case{"unasked_bytes_after_reply_reconnect",
                                 {{Step::Read(), Step::Send(ok_hello + "junk")}, {Step::Read(), Step::Send(ok_hello)}},
                                 2},
                      Reuse_Case{"read_to_close_body_reconnects",
                                 {{Step::Read(), Step::Send("HTTP/1.1 200 OK\r\n\r\nhello"), Step::Close()},
                                  {Step::Read(), Step::Send(ok_hello)}},
                                 2},
                      Reuse_Case{"server_dropping_kept_connection_retried_once",
                                 {{Step::Read(), Step::Send(ok_hello), Step::Read(), Step::Close()},
                                  {Step::Read(), Step::Send(ok_hello)}},
                                 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Http_Client, Other_Port_Closes_And_Opens_A_New_Connection)
{
    Scripted_Server a({{Step::Read(), Step::Send(ok_hello)}, {Step::Read(), Step::Send(ok_hello)}});
    Scripted_Server b({{Step::Read(), Step::Send(ok_hello)}});
    T_Http_Client client;
    std::string body;
    client.Get(a.Base_Url() + "/", body);
    client.Get(b.Base_Url() + "/", body);
    client.Get(a.Base_Url() + "/", body);
    EXPECT_EQ(a.Connections_Accepted(), 2);
    EXPECT_EQ(b.Connections_Accepted(), 1);
}

struct Failure_Case {
    const char* name;
    Connection_Script script;
    const char* message;  // expected what(), or nullptr to check socket_error only
    int socket_error;
    const char* body;  // what the caller's body holds afterwards
};

class Http_Client_Failures : public ::testing::TestWithParam<Failure_Case> {};

TEST_P(Http_Client_Failures, Fail_Then_Recover_On_A_New_Connection)
{
    const auto& c = GetParam();
    Scripted_Server server({c.script, {Step::Read(), Step::Send(ok_hello)}});
    Http_Settings settings;
    settings.Read_Timeout_Ms = 300;
    T_Http_Client client(settings);
    std::string body;
    try {
        client.Get(server.Base_Url() + "/x", body);
        FAIL() << "no error";
    } catch (const E_Http_Protocol_Error&) {
        FAIL() << "refused instead of failed";
    } catch (const E_Http_Error& e) {
        if (c.message) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(e.Socket_Error, c.socket_error);
    }
    EXPECT_EQ(body, c.body);
    EXPECT_FALSE(client.Is_Connected());
    std::string after;
    client.Get(server.Base_Url() + "/y", after);
    EXPECT_EQ(after, "hello");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Http_Client_Failures,
    ::testing::Values(
        Failure_Case{"close_before_reply", {Step::Read(), Step::Close()}, "Connection Closed Gracefully.", 0, ""},
        Failure_Case{"close_inside_head",
                     {Step::Read(), Step::Send("HTTP/1.1 200 OK\r\nContent-Le"), Step::Close()},
                     "Connection Closed Gracefully.",
                     0,
                     ""},
        Failure_Case{"reset_mid_body_keeps_bytes",
                     {Step::Read(), Step::Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789"),
                      Step::Pause(150), Step::Reset()},
                     nullptr,
                     ECONNRESET,
                     "0123456789"},
        Failure_Case{"silent_server_times_out", {Step::Read(), Step::Hang()}, "Read timed out.", ETIMEDOUT, ""},
        Failure_Case{"stalled_body_times_out",
                     {Step::Read(), Step::Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"), Step::Hang()},
                     "Read timed out.",
                     ETIMEDOUT,
                     "abc"},
        Failure_Case{"long_head_line",
                     {Step::Read(), Step::Send("HTTP/1.1 200 OK\r\nX: " + std::string(17000, 'x') + "\r\n\r\n")},
                     "Max line length exceeded.",
                     0,
                     ""},
        Failure_Case{"huge_content_length",
                     {Step::Read(), Step::Send("HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\nab")},
                     "Reply body too large.",
                     0,
                     ""},
        Failure_Case{"negative_content_length",
                     {Step::Read(), Step::Send("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n")},
                     "Invalid Content-Length.",
                     0,
                     ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Http_Client, Delivers_Short_Body_When_Server_Closes)
{
    Scripted_Server server(
        {{Step::Read(), Step::Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"), Step::Close()}});
    T_Http_Client client;
    std::string body;
    client.Get(server.Base_Url() + "/", body);
    EXPECT_EQ(body, "abc");
    EXPECT_FALSE(client.Is_Connected());
}

TEST(Http_Client, Skips_Interim_100_Reply)
{
    Scripted_Server server(
        {{Step::Read(), Step::Send("HTTP/1.1 100 Continue\r\n\r\n"), Step::Pause(50), Step::Send(ok_hello)}});
    T_Http_Client client;
    std::string body;
    client.Get(server.Base_Url() + "/", body);
    EXPECT_EQ(body, "hello");
}

TEST(Http_Client, Connection_Refused_Carries_Socket_Error)
{
    T_Http_Client client;
    std::string body;
    try {
        client.Get("http://127.0.0.1:" + std::to_string(Closed_Port()) + "/", body);
        FAIL();
    } catch (const E_Http_Error& e) {
        EXPECT_EQ(e.Socket_Error, ECONNREFUSED);
        EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
    }
}

TEST(Http_Client, Connect_Time_Out_Is_Bounded)
{
    // A listener that never accepts, its backlog filled: further connection attempts get no answer.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(fd, reinterpret_cast<sockaddr*>(&address), length);
        fillers.push_back(fd);
    }
    Http_Settings settings;
    settings.Connect_Timeout_Ms = 300;
    T_Http_Client client(settings);
    std::string body;
    auto start = steady_clock::now();
    try {
        client.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", body);
        ADD_FAILURE() << "connected";
    } catch (const E_Http_Error& e) {
        EXPECT_STREQ(e.what(), "Connect timed out.");
        EXPECT_EQ(e.Socket_Error, ETIMEDOUT);
    }
    EXPECT_LT(steady_clock::now() - start, seconds(2));
    for (int fd : fillers)
        close(fd);
    close(listener);
}

TEST(Http_Client, Fresh_Client_Rejects_Relative_Url)
{
    T_Http_Client client;
    std::string body;
    EXPECT_THROW(
        try { client.Get("/snapshot.cgi", body); } catch (const E_Http_Error& e) {
            EXPECT_STREQ(e.what(), "Unknown Protocol");
            throw;
        },
        E_Http_Error);
}

TEST(Http_Client, Abort_From_Another_Thread_Ends_A_Hanging_Call_At_Once)
{
    Scripted_Server server({{Step::Read(), Step::Hang()}, {Step::Read(), Step::Send(ok_hello)}});
    T_Http_Client client;  // default 10 s read time-out: only the abort can end the call early
    std::thread aborter([&] {
        std::this_thread::sleep_for(milliseconds(100));
        client.Abort();
    });
    auto start = steady_clock::now();
    std::string body;
    EXPECT_THROW(client.Get(server.Base_Url() + "/", body), E_Http_Error);
    EXPECT_LT(steady_clock::now() - start, seconds(1));
    aborter.join();
    EXPECT_FALSE(client.Is_Connected());

    // Still aborted: fails without touching the network.
    EXPECT_THROW(client.Get(server.Base_Url() + "/", body), E_Http_Error);
    EXPECT_EQ(server.Connections_Accepted(), 1);
    client.Clear_Abort();
    client.Get(server.Base_Url() + "/", body);
    EXPECT_EQ(body, "hello");
}

}  // namespace
