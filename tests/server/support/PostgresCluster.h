#pragma once
// A private PostgreSQL cluster for tests: started in a fresh temporary folder on a free
// 127.0.0.1 port, with trust authentication for the user "postgres", and stopped and
// deleted afterwards.
//
//     testsupport::PostgresCluster& cluster = testsupport::PostgresCluster::Shared();
//     std::string url = cluster.CreateDatabase();  // postgresql://postgres@127.0.0.1:…/t_1
//
// Shared() starts one cluster per test program on first use and stops it at exit. A
// program can also own one (a member, or PostgresClusterEnvironment as a GoogleTest global
// environment). The constructor throws std::runtime_error when the server programs are not
// installed (the message says to run scripts/setup) or the server does not come up (the
// message holds the end of its log); a test should report that as a failure, not a skip.
//
// How it runs:
//   - initdb, pg_ctl and postgres come from /usr/lib/postgresql/<version>/bin, the newest
//     version found;
//   - PostgreSQL refuses to run as root, so as root every server program runs as "nobody"
//     (through setpriv) and the folder is handed to that user;
//   - the server listens on 127.0.0.1 only, its Unix socket is in the folder, and fsync is
//     off: a test cluster has nothing worth a disk flush;
//   - a small watcher process, started first, waits on a pipe from this process. When the
//     pipe closes (the destructor, or this process dying in any way: a crash, a kill -9, a
//     test timeout) it stops the server and deletes the folder, so no server outlives its
//     test program.
//
// Depends on the C++ standard library, POSIX and libpq only.

#include <sys/types.h>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class PostgresCluster {
public:
    // The folder holding initdb, pg_ctl and postgres; throws when there is none.
    static std::filesystem::path FindServerPrograms();

    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // One cluster for the whole test program, started on first use.
    static PostgresCluster& Shared();

    int Port() const { return port_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // A URL for libpq to a database of this cluster, as the user "postgres".
    std::string Url(const std::string& database = "postgres") const;

    // A new, empty database (t_1, t_2, …); returns its URL.
    std::string CreateDatabase();
    // Runs SQL as the superuser in `database`; throws std::runtime_error with the server's
    // message when it fails.
    void Execute(const std::string& database, const std::string& sql) const;

private:
    void MakeFolder();
    void StartWatcher();
    void InitDatabaseFolder();
    void StartServer();
    bool TryStart(int port);
    void WaitUntilAccepting() const;
    int RunServerProgram(const std::vector<std::string>& arguments,
                         const std::filesystem::path& log) const;
    std::vector<std::string> AsServerUser(std::vector<std::string> command) const;

    std::filesystem::path programs_;
    std::filesystem::path folder_;
    std::filesystem::path data_;
    int port_ = 0;
    bool asNobody_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    int watcherPipe_ = -1;  // the write end; closing it tells the watcher to clean up
    pid_t watcher_ = -1;
    std::atomic<int> databases_{0};
};

}  // namespace testsupport
