/*
 * Runs a throwaway PostgreSQL server for tests, on loopback and with its files in one temporary
 * folder. The constructor makes the folder, starts a watcher process, then creates the database
 * files and starts the server. The watcher waits on a pipe whose write end this process holds;
 * when that end closes, through the destructor or because the process died, it stops the server
 * and deletes the folder. CreateDatabase then gives each caller a new database and its URL. The
 * watcher must come after the folder, whose path is in its command, and before the server, which
 * it has to stop.
 */
#include "PostgresCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSetupHint = "install them with scripts/setup (Debian package postgresql)";
// Only a port that was already taken uses up an attempt; another start failure throws from
// TryStart at once.
constexpr int kStartAttempts = 5;
constexpr int kStartSeconds = 60;

// Within single quotes the shell treats only the quote itself as special, so it is closed, escaped
// and reopened: a'b becomes 'a'\''b'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// postgresql.conf has its own rule, a doubled quote: a'b becomes 'a''b'.
std::string ConfQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// Gives at most the last 2000 bytes, where the cause of a failure usually stands, and empty text
// for a log that cannot be read.
std::string Tail(const fs::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    constexpr std::size_t kShown = 2000;
    return all.size() > kShown ? all.substr(all.size() - kShown) : all;
}

// A port the kernel just had free; another program could take it before the server binds,
// which TryStart notices and answers with another port.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("PostgresCluster: socket() failed");
    // The address starts zeroed, so bind asks for port 0 and the kernel picks a free one, which
    // getsockname then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Stays 0 if either call fails, and is tested only after the socket has been closed.
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    if (port == 0) throw std::runtime_error("PostgresCluster: no free port on 127.0.0.1");
    return port;
}

// argv for execv, pointing into `arguments`, which must outlive it.
std::vector<char*> Argv(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

// The whole folder name must be a number: "16" gives 16, while "16-old" gives -1 and can never
// beat the starting value of bestVersion.
int VersionOf(const fs::path& folder) {
    const std::string name = folder.filename().string();
    char* end = nullptr;
    long version = std::strtol(name.c_str(), &end, 10);
    return end != nullptr && *end == '\0' ? static_cast<int>(version) : -1;
}

// Lets unique_ptr close the connection on every way out of Execute, exceptions included.
struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};

}  // namespace

fs::path PostgresCluster::FindServerPrograms() {
    const fs::path root = "/usr/lib/postgresql";
    fs::path best;
    int bestVersion = -1;
    std::error_code error;
    // With the error argument a missing root gives an empty loop instead of an exception, so the
    // message below with its setup hint is what the user sees.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        fs::path bin = entry.path() / "bin";
        // A folder with only some of the programs is passed over, even if its version is higher.
        bool complete = fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") &&
                        fs::exists(bin / "postgres");
        // Versions are compared as numbers, so 10 beats 9, which a comparison of the names as text
        // would get wrong.
        if (complete && VersionOf(entry.path()) > bestVersion) {
            bestVersion = VersionOf(entry.path());
            best = bin;
        }
    }
    if (best.empty()) {
        throw std::runtime_error(
            "PostgreSQL server programs (initdb, pg_ctl, postgres) not found under " +
            root.string() + "/<version>/bin: " + kSetupHint);
    }
    return best;
}

PostgresCluster::PostgresCluster() : programs_(FindServerPrograms()) {
    // PostgreSQL refuses to run as root, so in that case its programs run as the user nobody.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr) {
            throw std::runtime_error(
                "PostgresCluster: running as root and there is no user "
                "\"nobody\" to run PostgreSQL as");
        }
        // These must be set before MakeFolder, which hands over the folder, and before
        // StartWatcher, which builds the stop command for this user.
        asNobody_ = true;
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
    }
    MakeFolder();
    StartWatcher();  // from here on the folder goes away whatever happens
    // The destructor does not run when the constructor throws, so the handler does the same work:
    // closing the pipe starts the watcher's cleanup, and waitpid lets it finish before the error
    // goes on.
    try {
        InitDatabaseFolder();
        StartServer();
    } catch (...) {
        ::close(watcherPipe_);
        ::waitpid(watcher_, nullptr, 0);
        throw;
    }
}

PostgresCluster::~PostgresCluster() {
    ::close(watcherPipe_);
    ::waitpid(watcher_, nullptr, 0);
}

PostgresCluster& PostgresCluster::Shared() {
    // The server starts on the first call, once even if several threads call together, and is
    // destroyed at normal program exit.
    static PostgresCluster cluster;
    return cluster;
}

void PostgresCluster::MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "kit-pg-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("PostgresCluster: cannot make a folder under " +
                                 fs::temp_directory_path().string());
    }
    folder_ = pattern;
    data_ = folder_ / "data";
    // mkdtemp makes a folder that only its owner may enter, so nobody could not use it without
    // this change of owner.
    if (asNobody_ && ::chown(folder_.c_str(), uid_, gid_) != 0) {
        // The watcher does not exist yet, so the folder has to be removed here.
        fs::remove_all(folder_);
        throw std::runtime_error("PostgresCluster: cannot hand " + folder_.string() + " to nobody");
    }
}

std::vector<std::string> PostgresCluster::AsServerUser(std::vector<std::string> command) const {
    if (!asNobody_) return command;
    // setpriv changes the user and then becomes the given command, so the exit status seen later
    // is the command's own. The "--" ends setpriv's options.
    std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid_),
                                        "--regid=" + std::to_string(gid_), "--clear-groups", "--"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

void PostgresCluster::StartWatcher() {
    int ends[2];
    // O_CLOEXEC matters here: if the server or another program started later inherited the write
    // end, the watcher would not see end of input when this process ends.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        fs::remove_all(folder_);
        throw std::runtime_error("PostgresCluster: pipe2() failed");
    }
    std::string stop;
    // The stop runs as the server's user, since pg_ctl refuses root as well. A semicolon joins it
    // to the rm that follows, so the folder is deleted even if there is no server to stop.
    for (const std::string& part :
         AsServerUser({(programs_ / "pg_ctl").string(), "-D", data_.string(), "-m", "fast", "-w",
                       "-t", "30", "stop"})) {
        stop += ShellQuoted(part) + " ";
    }
    // stdin is the pipe: cat returns when every write end is closed.
    std::vector<std::string> arguments = {
        "/bin/sh", "-c",
        "cat >/dev/null; " + stop + ">/dev/null 2>&1; rm -rf " + ShellQuoted(folder_.string())};
    std::vector<char*> argv = Argv(arguments);
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t pid = ::fork();
    if (pid == 0) {
        // Its own session: a signal to this program's process group must not take it along.
        ::setsid();
        ::dup2(ends[0], 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[0]);
    ::close(null);
    if (pid < 0) {
        ::close(ends[1]);
        // Without a watcher nobody else would delete the folder.
        fs::remove_all(folder_);
        throw std::runtime_error("PostgresCluster: fork() failed");
    }
    watcher_ = pid;
    // This write end is what keeps the watcher waiting; closing it is the signal to clean up.
    watcherPipe_ = ends[1];
}

// Waits for the program to end and returns its exit code. Output and errors are appended to `log`,
// so several attempts can share one file.
int PostgresCluster::RunServerProgram(const std::vector<std::string>& command,
                                      const fs::path& log) const {
    std::vector<std::string> arguments = AsServerUser(command);
    std::vector<char*> argv = Argv(arguments);
    // Opened before the switch to the server's user and then inherited, so that user needs no
    // right to open the log itself.
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("PostgresCluster: cannot write " + log.string());
    pid_t pid = ::fork();
    if (pid == 0) {
        // The server user may not enter the test's working folder.
        if (::chdir(folder_.c_str()) != 0) ::_exit(126);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out);
    if (pid < 0) throw std::runtime_error("PostgresCluster: fork() failed");
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A death by signal is reported the way shells do it: SIGKILL, number 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void PostgresCluster::InitDatabaseFolder() {
    // The log lies beside the data folder and not inside it, because initdb wants an empty folder.
    fs::path log = folder_ / "initdb.log";
    // -N: no fsync of the new files; C locale: byte order, the same on every machine.
    int status = RunServerProgram({(programs_ / "initdb").string(), "-D", data_.string(), "-U",
                                   "postgres", "-A", "trust", "-E", "UTF8", "--locale=C", "-N"},
                                  log);
    if (status != 0) {
        throw std::runtime_error("PostgresCluster: initdb failed (exit " + std::to_string(status) +
                                 "):\n" + Tail(log));
    }
    // initdb has just written this file. The lines go at the end because PostgreSQL uses the last
    // value given for a setting.
    std::ofstream conf(data_ / "postgresql.conf", std::ios::app);
    // Turning off the flushes risks the data in a crash of the machine, which is acceptable only
    // because the folder is deleted afterwards. The socket is moved because the usual folder may
    // not be writable for this user.
    conf << "\n# A test cluster: loopback only, socket in its own folder, no flushes.\n"
         << "listen_addresses = '127.0.0.1'\n"
         << "unix_socket_directories = " << ConfQuoted(folder_.string()) << "\n"
         << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
         << "max_connections = 200\nshared_buffers = 16MB\n";
    if (!conf) throw std::runtime_error("PostgresCluster: cannot write postgresql.conf");
}

// Returns true once the server runs and false for a bind failure, which the caller answers with a
// new port. Other failures throw.
bool PostgresCluster::TryStart(int port) {
    fs::path log = folder_ / "server.log";
    // -w -t: pg_ctl itself waits, bounded, until the server accepts connections.
    int status = RunServerProgram(
        {(programs_ / "pg_ctl").string(), "-D", data_.string(), "-l", log.string(), "-o",
         "-p " + std::to_string(port), "-w", "-t", std::to_string(kStartSeconds), "start"},
        folder_ / "pg_ctl.log");
    if (status == 0) return true;
    if (Tail(log).find("could not bind") != std::string::npos) return false;  // port taken
    // Both logs are shown, since pg_ctl may only report that it gave up while the server's own log
    // has the reason.
    throw std::runtime_error("PostgresCluster: the server did not start (pg_ctl exit " +
                             std::to_string(status) + "):\n" + Tail(folder_ / "pg_ctl.log") +
                             Tail(log));
}

void PostgresCluster::StartServer() {
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        int port = FreePort();
        if (TryStart(port)) {
            // Set before the wait, because WaitUntilAccepting builds its URL from port_.
            port_ = port;
            WaitUntilAccepting();
            return;
        }
    }
    throw std::runtime_error("PostgresCluster: no port could be bound after " +
                             std::to_string(kStartAttempts) + " tries");
}

void PostgresCluster::WaitUntilAccepting() const {
    std::string url = Url();
    // 200 tries with pauses of 50 ms give the server about 10 seconds, plus the time the pings
    // take.
    for (int tries = 0; tries < 200; ++tries) {
        if (PQping(url.c_str()) == PQPING_OK) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("PostgresCluster: the server on port " + std::to_string(port_) +
                             " does not answer:\n" + Tail(folder_ / "server.log"));
}

std::string PostgresCluster::Url(const std::string& database) const {
    // The URL has no password because initdb was run with trust authentication.
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PostgresCluster::CreateDatabase() {
    // The counter gives each database of this cluster its own name, made of plain letters, digits
    // and an underscore, so it needs no quoting in the SQL.
    std::string name = "t_" + std::to_string(++databases_);
    // The command needs a connection to a database that already exists, and initdb creates one
    // named postgres.
    Execute("postgres", "CREATE DATABASE " + name);
    return Url(name);
}

void PostgresCluster::Execute(const std::string& database, const std::string& sql) const {
    // libpq hands back a connection object even when connecting fails, and it must still be
    // closed; the error text is read from it first.
    std::unique_ptr<PGconn, ConnectionCloser> connection(PQconnectdb(Url(database).c_str()));
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        throw std::runtime_error("PostgresCluster: cannot connect to " + database + ": " +
                                 PQerrorMessage(connection.get()));
    }
    PGresult* result = PQexec(connection.get(), sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    // Copied before PQclear, which frees the text that belongs to the result.
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    // Statements without rows end with the first status and queries with the second, so both count
    // as success.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error("PostgresCluster: \"" + sql + "\" failed: " + message);
    }
}

}  // namespace testsupport
