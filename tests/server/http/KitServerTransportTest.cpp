// What every request goes through in the real kit-server, whatever it asks: paths, methods,
// size and rate limits, the creatives folder's bounds, the access log, store faults and an
// orderly stop.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "ServerFixture.h"
#include "ServerTestData.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

using KitServerTransportTest = ServerTest;

// The target goes into the request line exactly as given, so escapes and dot segments reach the
// server unaltered. "Connection: close" matters as much: the callers read until the server closes,
// and without it they would sit until their receive timeout.
std::string Request(const std::string& method, const std::string& target) {
    return method + " " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
}

// Returns a connected socket that the caller must close, or -1 when the server takes no
// connection. A receiveBuffer of 0 leaves the system's default size.
int Connect(int port, int receiveBuffer = 0) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // This has to come before connect, because TCP settles its window scaling during the
    // handshake. A small buffer keeps unread bytes on the server's side.
    if (receiveBuffer > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    // A server that neither answers nor closes makes recv return -1 after ten seconds, which ends
    // a read loop instead of hanging the test.
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// "2027-01-02T08:46:10.000250Z 127.0.0.1 GET /healthz 200 2 105": seven fields, the numbers
// where they belong.
bool IsAccessLogLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    // Splitting on whitespace never yields an empty field, so front() and back() below always have
    // a character to look at.
    for (std::string field; in >> field;) fields.push_back(field);
    // Digits only: an empty text, a sign or a decimal point is not a number here.
    auto number = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    // The count is tested first because the indexing after it relies on seven fields. The time
    // stamp is 27 characters: 10 of date, the T at index 10, 8 of time, 7 of fraction and the Z.
    return fields.size() == 7 && fields[0].size() == 27 && fields[0][10] == 'T' &&
           fields[0].back() == 'Z' && fields[1] == "127.0.0.1" && fields[3].front() == '/' &&
           fields[4].size() == 3 && number(fields[4]) && number(fields[5]) && number(fields[6]);
}

TEST_P(KitServerTransportTest, UnknownPathsAreNotFound) {
    // Near misses of real routes: an extra segment, other case, a missing extension, a trailing
    // slash, a bare folder. Each is tried with GET and POST, so a path that matched a route under
    // the wrong method would show up as 405 instead of 404.
    for (const char* path : {"/", "/nope", "/tmb/fetchproject.php/more", "/TMB/fetchproject.php",
                             "/tmb/fetchproject", "/healthz/", "/vantorads/ads"}) {
        EXPECT_EQ(Get(path).status, 404) << path;
        EXPECT_EQ(Post(path, "ProjectId=1042").status, 404) << path;
    }
}

TEST_P(KitServerTransportTest, WrongMethodsAreNotAllowed) {
    struct Case {
        const char* method;
        const char* path;
        const char* allowed;
    };
    const Case cases[] = {
        {"GET", "/tmb/fetchproject.php", "POST"},
        {"PUT", "/tmb/fetchadplacements.php", "POST"},
        {"DELETE", "/aw/fetchServerAdIds.php", "POST"},
        {"OPTIONS", "/vantorads/scripts/fetchcpproject.php", "POST"},
        {"GET", "/vantorads/scripts/fetchcpadurl.php", "POST"},
        {"POST", "/healthz", "GET, HEAD"},
        {"POST", "/getconfig/pubvendors", "GET, HEAD"},
        {"PUT", "/vantorads/ads/2001/icon.png", "GET, HEAD"},
        {"DELETE", "/vantorads/ads/2001/icon.png", "GET, HEAD"},
    };
    for (const Case& c : cases) {
        std::string request = std::string(c.method) + " " + c.path +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                              "Content-Length: 0\r\n\r\n";
        // Raw opens a connection of its own for each case, so one refused method cannot affect the
        // next.
        Reply reply = Raw(request);
        EXPECT_EQ(reply.status, 405) << c.method << " " << c.path;
    }
    // The client's own result is used here because Raw leaves the headers out of its Reply.
    httplib::Result result = client_->Get("/tmb/fetchproject.php");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Allow"), "POST");
    // The file is still there for the right method.
    EXPECT_EQ(Get("/vantorads/ads/2001/icon.png").status, 200);
}

TEST_P(KitServerTransportTest, BodiesOverTheLimitAreTooLarge) {
    // This replaces the server SetUp started. The imported database and the creatives stay, so the
    // project is still found.
    StartServer({"--max-request-bytes", "1024"});
    // The form is complete without Padding, so only its length changes between the two requests.
    std::string fields = "ProjectId=1042&Signature=" + std::string(kGameSignature) +
                         "&Version=0.1.0&Platform=Google&Padding=";
    // Padded to exactly 1024 bytes, then to 1025 below, which shows that the limit itself is still
    // allowed. The fields must stay shorter than 1024 bytes, or the unsigned subtraction would
    // wrap round to a huge size.
    Reply fits = Post("/tmb/fetchproject.php", fields + std::string(1024 - fields.size(), 'x'));
    EXPECT_EQ(fits.status, 200);
    EXPECT_FALSE(IsRefusal(fits.body)) << fits.body;
    Reply over = Post("/tmb/fetchproject.php", fields + std::string(1025 - fields.size(), 'x'));
    EXPECT_EQ(over.status, 413);
    // The connection's next request is answered normally.
    EXPECT_EQ(Get("/healthz").body, "ok");
}

TEST_P(KitServerTransportTest, ACompressedFormIsNotInflated) {
    // httplib would inflate it without a ceiling; the form routes take bytes as they come, so
    // a gzip form is no form, and a small body never turns into a large one.
    std::string fields = "ProjectId=1042&Signature=" + std::string(kGameSignature) +
                         "&Version=0.1.0&Platform=Google";
    // The same form is first accepted uncompressed, so the refusal further down can only come from
    // the compression.
    Reply plain = Post("/tmb/fetchproject.php", fields);
    ASSERT_FALSE(IsRefusal(plain.body)) << plain.body;
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer in place of
    // its own format.
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // With room for the worst case, a single deflate call with Z_FINISH is enough to reach
    // Z_STREAM_END.
    std::string packed(deflateBound(&stream, fields.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(fields.data());
    stream.avail_in = static_cast<uInt>(fields.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts the unused tail, which would otherwise travel as zero bytes after the gzip data.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    httplib::Headers headers = {{"Content-Encoding", "gzip"}};
    httplib::Result gzipped = client_->Post("/tmb/fetchproject.php", headers, packed,
                                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(gzipped);
    // A form that is refused for its content still gets status 200; the refusal is in the body's
    // wording.
    EXPECT_EQ(gzipped->status, 200);
    EXPECT_TRUE(IsRefusal(gzipped->body)) << gzipped->body;
}

TEST_P(KitServerTransportTest, ClientsOverTheRateAreToldToComeBack) {
    StartServer({"--rate-limit", "1"});
    // A burst of two, then one a second: twenty quick requests meet the limit whatever the
    // machine's speed, short of eighteen seconds for them.
    std::vector<Reply> replies;
    // All replies are collected before any is checked, so the requests follow each other as fast
    // as they can.
    for (int i = 0; i < 20; ++i) replies.push_back(Get("/healthz"));
    EXPECT_EQ(replies[0].status, 200);
    auto limited = std::find_if(replies.begin(), replies.end(),
                                [](const Reply& reply) { return reply.status == 429; });
    // The iterator is dereferenced below, so the test has to stop here if no request was limited.
    ASSERT_NE(limited, replies.end());
    // A wait of 0 would send the client straight back into the limit.
    EXPECT_GE(std::stoi(limited->headers.find("Retry-After")->second), 1);
    EXPECT_TRUE(IsRefusal(limited->body));
}

TEST_P(KitServerTransportTest, CreativesComeWithTheirContentType) {
    struct Case {
        const char* link;
        const char* type;
    };
    for (const Case& c : {Case{"2001/icon.png", "image/png"}, Case{"2001/clip.mp4", "video/mp4"},
                          Case{"2002/big.webm", "video/webm"}}) {
        httplib::Result result = client_->Get((std::string("/vantorads/ads/") + c.link).c_str());
        ASSERT_TRUE(result) << c.link;
        EXPECT_EQ(result->status, 200) << c.link;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type) << c.link;
        // Comparing inside EXPECT_TRUE keeps the binary bodies out of the failure message;
        // EXPECT_EQ would print them.
        EXPECT_TRUE(result->body == Creative(c.link)) << c.link;
    }
    EXPECT_EQ(Get("/vantorads/ads/2001/missing.png").status, 404);
}

TEST_P(KitServerTransportTest, NoLinkLeavesTheCreativesFolder) {
    // Both links have harmless names inside the folder and lead out of it only when followed, so a
    // check of the path's text alone would let them through.
    std::filesystem::create_directory_symlink(scratch_.Path(), creatives_ / "2001" / "out");
    std::filesystem::create_symlink(scratch_.Path() / "outside.txt", creatives_ / "2001" / "o.png");
    // The targets step up with dots, plain and escaped in either case, use backslashes, start
    // again from the root, hide a zero byte, go through the two symlinks, name folders, and end in
    // a broken escape.
    const char* targets[] = {
        "/vantorads/ads/../outside.txt",
        "/vantorads/ads/2001/../../outside.txt",
        "/vantorads/ads/%2e%2e/outside.txt",
        "/vantorads/ads/%2E%2E%2Foutside.txt",
        "/vantorads/ads/..%2foutside.txt",
        "/vantorads/ads/2001/..%2f..%2foutside.txt",
        "/vantorads/ads/..\\outside.txt",
        "/vantorads/ads/..%5coutside.txt",
        "/vantorads/ads//etc/passwd",
        "/vantorads/ads/%2fetc%2fpasswd",
        "/vantorads/ads/2001/icon.png%00.txt",
        "/vantorads/ads/2001/out/outside.txt",
        "/vantorads/ads/2001/o.png",
        "/vantorads/ads/2001",
        "/vantorads/ads/2001/",
        "/vantorads/ads/",
        "/vantorads/ads/%",
    };
    for (const char* target : targets) {
        // Sent raw so that no client library tidies the path before the server sees it.
        Reply reply = Raw(Request("GET", target));
        EXPECT_EQ(reply.status, 404) << target;
        // That text is the content of outside.txt, so finding it would mean the file was served
        // whatever the status said.
        EXPECT_EQ(reply.body.find("not a creative"), std::string::npos) << target;
    }
    // The same kind of request for a real creative succeeds, so the 404s above are due to their
    // targets.
    EXPECT_EQ(Raw(Request("GET", "/vantorads/ads/2001/icon.png")).status, 200);
}

TEST_P(KitServerTransportTest, TheAccessLogHasALinePerRequestAndNoSignature) {
    Post("/tmb/fetchproject.php", GameForm("/tmb/fetchproject.php"));
    Post("/vantorads/scripts/fetchcpadurl.php", GameForm("/vantorads/scripts/fetchcpadurl.php"));
    Get("/getconfig/pubvendors?ProjectId=2001&Signature=" + std::string(kGameSignature));
    Get("/vantorads/ads/2001/icon.png");
    Get("/nope");
    Raw(Request("PUT", "/healthz"));
    EXPECT_EQ(Raw("NONSENSE\r\n\r\n").status, 400);
    // The log is read only after the server has ended, since a line may be written after the
    // client already has its reply.
    ASSERT_EQ(server_->Stop(), 0);
    std::istringstream log(AccessLog());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    // Six well-formed requests and the malformed one make seven.
    ASSERT_EQ(lines.size(), 7u) << AccessLog();
    // Each line is written once its reply is out, so lines of different connections may
    // come in either order.
    auto lineWith = [&lines](const std::string& part) {
        auto found = std::find_if(lines.begin(), lines.end(), [&part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
        return found == lines.end() ? std::string() : *found;
    };
    // The spaces at the ends pin whole fields. The pubvendors path is followed directly by its
    // status, so the query string with the signature is not logged; 3000 is the size of icon.png
    // as SetUp wrote it.
    for (const char* part :
         {" POST /tmb/fetchproject.php 200 ", " POST /vantorads/scripts/fetchcpadurl.php 200 ",
          " GET /getconfig/pubvendors 200 ", " GET /vantorads/ads/2001/icon.png 200 3000 ",
          " GET /nope 404 ", " PUT /healthz 405 "}) {
        std::string line = lineWith(part);
        EXPECT_TRUE(IsAccessLogLine(line)) << part << " in\n" << AccessLog();
    }
    // Refused before it was routed: no address or path to tell, and no time of its own.
    std::string refused = lineWith(" - NONSENSE - 400 ");
    ASSERT_FALSE(refused.empty()) << AccessLog();
    EXPECT_EQ(refused.substr(refused.rfind(' ')), " 0") << refused;
    // The signature was sent both in form bodies and in a query string, and neither the access log
    // nor the error output may repeat it.
    EXPECT_EQ(AccessLog().find(kGameSignature), std::string::npos);
    EXPECT_EQ(server_->StandardError().find(kGameSignature), std::string::npos);
}

TEST_P(KitServerTransportTest, AStoreFaultIsASorryAndItsDetailStaysInTheLog) {
    // The server from SetUp is already running, so the fault strikes a working process and not its
    // start.
    database_->Break();
    Reply reply = Post("/tmb/fetchproject.php", GameForm("/tmb/fetchproject.php"));
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, "Sorry, the server failed to answer");
    // A second route fails the same way, and the process is still there to answer it.
    reply = Post("/vantorads/scripts/fetchcpadurl.php",
                 GameForm("/vantorads/scripts/fetchcpadurl.php"));
    EXPECT_EQ(reply.status, 500);
    // SQLite's "SELECT 1" needs no table, so only a database that is gone fails the check.
    if (GetParam() == Backend::PostgreSQL) {
        Reply health = Get("/healthz");
        EXPECT_EQ(health.status, 503);
        EXPECT_EQ(health.body, "unavailable");
    }
    ASSERT_EQ(server_->Stop(), 0);
    // The detail missing from the client's fixed sentence is expected in the error output.
    EXPECT_NE(server_->StandardError().find("store fault"), std::string::npos)
        << server_->StandardError();
}

// SIGTERM stops the server taking connections, lets a download under way finish, and the
// program exits 0.
TEST_P(KitServerTransportTest, SigtermLetsASlowDownloadFinish) {
    // The small buffer and the pause in the loop slow this reader down, so the server still has
    // bytes to send when the signal comes.
    int fd = Connect(server_->Port(), 16 * 1024);
    ASSERT_GE(fd, 0);
    std::string request = Request("GET", "/vantorads/ads/2002/big.webm");
    // MSG_NOSIGNAL turns a closed connection into an error return; otherwise SIGPIPE could end the
    // whole test program.
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    std::string response;
    char buffer[16 * 1024];
    bool signalled = false;
    bool refused = false;
    // Ends at 0 when the server closes the connection, or at -1 on an error or after ten silent
    // seconds.
    for (ssize_t got = 0; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        response.append(buffer, static_cast<std::size_t>(got));
        // 256 KiB is far more than the headers, so the body is certainly under way. The flag makes
        // sure the signal is sent once.
        if (!signalled && response.size() > 256 * 1024) {
            server_->Signal(SIGTERM);
            signalled = true;
        }
        // The server needs a moment to act on the signal, so a connection taken just after it is
        // no failure; the attempts go on until one is refused or the download ends.
        if (signalled && !refused) {
            int other = Connect(server_->Port());
            refused = other < 0;
            if (other >= 0) ::close(other);
        }
        // At 16 KiB or less per round, this holds the download to roughly 8 MB a second.
        std::this_thread::sleep_for(2ms);
    }
    ::close(fd);
    ASSERT_TRUE(signalled);
    EXPECT_TRUE(refused) << "new connections were still taken during the download";
    std::size_t bodyAt = response.find("\r\n\r\n");
    ASSERT_NE(bodyAt, std::string::npos);
    EXPECT_EQ(response.substr(0, 15), "HTTP/1.1 200 OK");
    // The 4 is the blank line's "\r\n\r\n". A shortened download shows here as a number before the
    // contents are compared.
    EXPECT_EQ(response.size() - bodyAt - 4, kBigCreativeBytes);
    EXPECT_TRUE(response.substr(bodyAt + 4) == Creative("2002/big.webm"));
    // The process must end by itself after the signal; nothing else in this test stops it.
    EXPECT_EQ(server_->Wait(30s), 0) << server_->StandardError();
}

// Each test above runs once per database, with the name from BackendName as its suffix.
INSTANTIATE_TEST_SUITE_P(Backends, KitServerTransportTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), BackendName);

}  // namespace
}  // namespace server_test
