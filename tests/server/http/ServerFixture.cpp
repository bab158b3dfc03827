/*
 * Gives each server test a real kit-server process with data of its own. SetUp fills a scratch
 * folder with a data file and creatives, makes a database for the backend under test, imports the
 * data with one run of the program and then starts a second run that serves it. Tests talk to that
 * server through the shared client or, for requests a client library would not send, through a
 * bare socket. StartServer can be called again with other options and keeps the database and
 * files.
 */
#include "ServerFixture.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "ServerTestData.h"
#include "server/support/PostgresCluster.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // Checked once at the end, as a stream that could not be opened stays failed through the
    // write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A missing file reads as an empty string and raises no error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Bytes that no compression or cache shortcut could fake.
std::string RandomBytes(std::size_t size, unsigned seed) {
    // The standard fixes this generator's output for a given seed, so the bytes are the same on
    // each run, and different seeds keep the files distinct.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

class SqliteDatabase : public TestDatabase {
public:
    // Only notes the path; nothing is created on disk here.
    explicit SqliteDatabase(const fs::path& folder) : path_(folder / "kit.db") {}
    std::string Address() const override { return "sqlite:" + path_.string(); }

    // Every table dropped behind the server's back: its next query fails.
    void Break() override {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
        std::vector<std::string> tables;
        // The names are all collected before the first drop, because SQLite refuses to drop a
        // table while a query is still reading on the same connection.
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type = 'table'",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
                return 0;
            },
            &tables, nullptr);
        // Dropping a table first deletes its rows, which foreign keys pointing at it could forbid.
        // With them off, the order of the drops does not matter.
        sqlite3_exec(db, "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
        for (const std::string& table : tables) {
            std::string drop = "DROP TABLE IF EXISTS \"" + table + "\"";
            sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }

private:
    fs::path path_;
};

// A fresh database of the test program's private cluster.
class PostgresDatabase : public TestDatabase {
public:
    PostgresDatabase() : address_(testsupport::PostgresCluster::Shared().CreateDatabase()) {}
    std::string Address() const override { return address_; }

    // Gone, with the server's connections cut: it can neither query nor reconnect.
    void Break() override {
        // The database name is whatever follows the last slash, so the address must end with it:
        // ".../kit_7" gives "kit_7".
        std::string name = address_.substr(address_.rfind('/') + 1);
        // Run from the "postgres" database, since PostgreSQL will not drop the one a session is
        // connected to. Without FORCE the server's open connections would make the drop fail.
        testsupport::PostgresCluster::Shared().Execute(
            "postgres", "DROP DATABASE \"" + name + "\" WITH (FORCE)");
    }

private:
    std::string address_;
};

}  // namespace

// The result becomes part of a test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

// Only SQLite uses the folder; it keeps its file there.
std::unique_ptr<TestDatabase> TestDatabase::Make(Backend backend, const fs::path& folder) {
    if (backend == Backend::SQLite) return std::make_unique<SqliteDatabase>(folder);
    return std::make_unique<PostgresDatabase>();
}

bool IsRefusal(const std::string& body) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes beyond ASCII can be.
    for (char c : body) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word :
         {"failed", "sorry", "invalid", "mismatch", "no data", "no promo message synced"}) {
        // Looks for the words anywhere in the body, so "Mismatched" counts through "mismatch".
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kit-server-test-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern holds the real name only after the call.
    // An unset or empty TMPDIR falls back to /tmp.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code is used because an exception must not leave a destructor.
    fs::remove_all(path_, ignored);
}

// The order matters: the data file must exist before the import, and the import must have finished
// before the server starts on the same database.
void ServerTest::SetUp() {
    dataFile_ = scratch_.Path() / "data.json";
    WriteFile(dataFile_, TestDataFile());
    creatives_ = scratch_.Path() / "creatives";
    WriteFile(creatives_ / "2001" / "icon.png", RandomBytes(3000, 1));
    WriteFile(creatives_ / "2001" / "clip.mp4", RandomBytes(70000, 2));
    WriteFile(creatives_ / "2002" / "big.webm", RandomBytes(kBigCreativeBytes, 3));
    // Lies beside the creatives folder, where no creative link may reach it.
    WriteFile(scratch_.Path() / "outside.txt", "not a creative");
    accessLog_ = scratch_.Path() / "access.log";
    database_ = TestDatabase::Make(GetParam(), scratch_.Path());
    KitServerProcess::Outcome imported = KitServerProcess::Run(
        KIT_SERVER_PROGRAM, {"--db", database_->Address(), "--import", dataFile_.string()});
    // A failed import ends SetUp here, and GoogleTest then skips the test body, which would have
    // no server or client to use.
    ASSERT_EQ(imported.exitCode, 0) << imported.standardOutput << imported.standardError;
    StartServer();
}

std::vector<std::string> ServerTest::ServeArguments(const std::vector<std::string>& extra) const {
    // No rate limit unless a test asks for one: a test sends requests far faster than a game.
    const std::pair<std::string, std::string> defaults[] = {{"--db", database_->Address()},
                                                            {"--port", "0"},
                                                            {"--creatives", creatives_.string()},
                                                            {"--access-log", accessLog_.string()},
                                                            {"--rate-limit", "0"},
                                                            {"--threads", "4"}};
    std::vector<std::string> arguments;
    for (const auto& [option, value] : defaults) {
        // An option named in extra drops its default together with the value. With
        // {"--rate-limit", "1"} the default pair "--rate-limit", "0" is left out, so the option is
        // passed once.
        if (std::find(extra.begin(), extra.end(), option) != extra.end()) continue;
        arguments.push_back(option);
        arguments.push_back(value);
    }
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

void ServerTest::StartServer(const std::vector<std::string>& extra) {
    // The old client and server go before the new process is made, so two servers never share the
    // database and access log.
    client_.reset();
    server_.reset();
    server_ = std::make_unique<KitServerProcess>(KIT_SERVER_PROGRAM, ServeArguments(extra));
    // The port is asked of the running process, because "--port 0" leaves the choice to the
    // system.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_tcp_nodelay(true);
    client_->set_connection_timeout(10);
    client_->set_read_timeout(30);
}

Reply ServerTest::Post(const std::string& path, const std::string& body) {
    httplib::Result result = client_->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    // No answer at all, such as a broken connection or a timeout, gives a default Reply, so the
    // caller's status check is what fails.
    if (!result) return {};
    return {result->status, result->body, result->headers};
}

Reply ServerTest::Post(const std::string& path,
                       const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        // Names and values are encoded separately, so an "&" or "=" inside a value cannot be taken
        // for a separator.
        body += httplib::detail::encode_query_param(name) + '=' +
                httplib::detail::encode_query_param(value);
    }
    return Post(path, body);
}

Reply ServerTest::Get(const std::string& path) {
    httplib::Result result = client_->Get(path.c_str());
    if (!result) return {};
    return {result->status, result->body, result->headers};
}

// Sends the bytes untouched over a connection of its own and reads until the server closes it. A
// request that leaves the connection open costs the full ten-second timeout. The headers of the
// Reply stay empty.
Reply ServerTest::Raw(const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server_->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    Reply reply;
    // If the connection or the send fails, the default Reply is returned.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        std::string response;
        char buffer[4096];
        for (ssize_t got = 0; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
            response.append(buffer, static_cast<std::size_t>(got));
        }
        // "HTTP/1.1 404 Not Found\r\n...\r\n\r\nbody"
        if (response.rfind("HTTP/1.", 0) == 0 && response.size() > 12) {
            // The status code is the three characters after "HTTP/1.1 ", which is 9 long; the
            // length check above makes sure they are there.
            reply.status = std::stoi(response.substr(9, 3));
            std::size_t bodyAt = response.find("\r\n\r\n");
            if (bodyAt != std::string::npos) reply.body = response.substr(bodyAt + 4);
        }
    }
    ::close(fd);
    return reply;
}

// Builds a valid form for the given route, which a test can send as it is or change in one field.
std::vector<std::pair<std::string, std::string>> ServerTest::GameForm(const std::string& path) {
    const std::string signature = kGameSignature;
    if (path == "/tmb/fetchproject.php") {
        return {{"ProjectId", "1042"},
                {"Signature", signature},
                {"Version", "0.1.0"},
                {"Platform", "Google"}};
    }
    if (path == "/vantorads/scripts/fetchcpproject.php") {
        return {{"ProjectId", "1042"},
                {"Signature", signature},
                {"Platform", "Google"},
                {"Brand", "Quorlane"},
                {"Category", "Simulation"}};
    }
    if (path == "/vantorads/scripts/fetchcpadurl.php") {
        return {{"ProjectId1", "2001"},
                {"ProjectId2", "2002"},
                {"Signature", signature},
                {"Platform", "Google"},
                {"Count", "2"}};
    }
    if (path == "/aw/fetchServerAdIds.php") {
        return {{"Signature", signature}, {"ProjectId", "1042"}, {"Platform", "Google"}};
    }
    // Paths not named above, such as /tmb/fetchadplacements.php, get the three common fields.
    return {{"ProjectId", "1042"}, {"Signature", signature}, {"Platform", "Google"}};
}

// Reads the file afresh on each call, so it shows what has been written so far; stop the server
// first to have all of it.
std::string ServerTest::AccessLog() const {
    return ReadFile(accessLog_);
}

// The link is relative to the creatives folder, as in "2001/icon.png". A mistyped one gives an
// empty string, not an error.
std::string ServerTest::Creative(const std::string& link) const {
    return ReadFile(creatives_ / link);
}

}  // namespace server_test
