#pragma once
// The fixture of the kit-server process tests: a fresh database of the backend under test with
// the test data imported through `kit-server --import`, a creatives folder, and the real
// program serving them on 127.0.0.1 at a free port.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/support/KitServerProcess.h"

namespace server_test {

enum class Backend { SQLite, PostgreSQL };

// So test listings name the backend rather than its bytes.
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL");
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

// A database no other test uses, removed with it.
class TestDatabase {
public:
    virtual ~TestDatabase() = default;
    virtual std::string Address() const = 0;
    // Makes the database refuse every query from now on (the store fault and health tests).
    virtual void Break() = 0;

    static std::unique_ptr<TestDatabase> Make(Backend backend, const std::filesystem::path& folder);
};

struct Reply {
    int status = 0;  // 0: no reply at all
    std::string body;
    httplib::Headers headers;
};

// True when the game would read the body as a refusal.
bool IsRefusal(const std::string& body);

// The test's own folder, removed with it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ServerTest : public ::testing::TestWithParam<Backend> {
public:
    // The form of a request as the game sends it, signed by the game.
    static std::vector<std::pair<std::string, std::string>> GameForm(const std::string& path);

protected:
    // The large creative of the slow-download test.
    static constexpr std::size_t kBigCreativeBytes = 8u << 20;

    void SetUp() override;

    // Starts (or restarts) the server with the usual arguments, those in `extra` taking the
    // place of the usual ones of the same name.
    void StartServer(const std::vector<std::string>& extra = {});
    std::vector<std::string> ServeArguments(const std::vector<std::string>& extra) const;

    Reply Post(const std::string& path, const std::string& body);
    Reply Post(const std::string& path,
               const std::vector<std::pair<std::string, std::string>>& fields);
    Reply Get(const std::string& path);
    // The request exactly as written, on a socket of its own (for paths no client would send).
    Reply Raw(const std::string& request);

    std::string AccessLog() const;
    std::string Creative(const std::string& link) const;

    ScratchFolder scratch_;
    std::filesystem::path dataFile_;
    std::filesystem::path creatives_;
    std::filesystem::path accessLog_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<KitServerProcess> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace server_test
