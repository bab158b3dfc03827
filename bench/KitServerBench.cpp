// The kit server answering on loopback, in process: an SQLite store with a small data set, the
// real HttpServer with its rate limit off, and one keep-alive client, as the game keeps one.
// Each iteration is one whole request and reply.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "server/http/AccessLog.h"
#include "server/http/Collector.h"
#include "server/http/CreativeFolder.h"
#include "server/http/FaultLog.h"
#include "server/http/HttpServer.h"
#include "server/http/KitService.h"
#include "server/http/TemporaryFolder.h"
#include "server/store/StoreAddress.h"

namespace {

namespace fs = std::filesystem;

// Stored with project 1042 and sent in each form below, so the requests and the data must use this
// same value.
constexpr const char* kSignature = "bench-signature-1042";

// Game 1042 is the one that asks; 2001 and 2002 are the games promoted to it. The request forms
// and download paths below name these ids, so a change here has to be made there too.
server::DataSet BenchData() {
    server::DataSet data;
    for (std::int32_t id : {1042, 2001, 2002}) {
        server::ProjectRecord record;
        record.projectId = id;
        record.platform = "Google";
        record.name = "Game " + std::to_string(id);
        record.signature = id == 1042 ? kSignature : "bench-signature-" + std::to_string(id);
        record.brand = "Quorlane";
        record.category = "Simulation";
        record.storeLink = "https://store.example/" + std::to_string(id);
        record.showAds = true;
        record.campaignType = 0;
        data.projects.push_back(record);
    }
    for (std::int32_t id : {2001, 2002}) {
        // The last value counts from zero: 2001 gives 0 and 2002 gives 1.
        data.promotions.push_back({1042, id, id - 2001});
        data.promoTexts.push_back({id, 0, "Play game " + std::to_string(id)});
        // These paths are relative to the creatives folder and match the files MakeCreatives
        // writes.
        data.creatives.push_back({id, 0, 1, std::to_string(id) + "/icon.png"});
        data.creatives.push_back({id, 1, 4, std::to_string(id) + "/video.mp4"});
    }
    return data;
}

// The size is also the seed, so files of equal size hold equal bytes, in this run and the next.
// The parent folders come first because ofstream does not create them.
void WriteRandom(const fs::path& path, std::size_t size) {
    fs::create_directories(path.parent_path());
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    std::ofstream(path, std::ios::binary) << bytes;
}

// One server for the whole program, started on first use.
class BenchServer {
public:
    // Built on the first call, which Post and Download make before their timed loops, so the
    // start-up is not measured.
    static BenchServer& Get() {
        static BenchServer server;
        return server;
    }

    httplib::Client& Client() { return *client_; }

private:
    // The folder must exist before the store, creatives and access log are placed in it.
    // MakeCreatives writes its files while creatives_ is being initialised.
    BenchServer()
        : store_(server::OpenStore("sqlite:" + (folder_.Path() / "kit.db").string())),
          creatives_(MakeCreatives(folder_.Path() / "creatives")),
          accessLog_((folder_.Path() / "access.log").string()),
          faults_(""),
          service_(*store_),
          collector_(*store_),
          http_(service_, collector_, creatives_, accessLog_, faults_, Settings()) {
        // The store is filled before the server's thread starts, so no request meets it half
        // ready.
        store_->Migrate();
        store_->Import(BenchData());
        // Port 0 lets the system pick a free port; the client needs the number that comes back.
        int port = http_.Bind("127.0.0.1", 0);
        // Run holds its thread until Stop, hence a thread of its own; the constructor then waits
        // until the server reports that it is running.
        thread_ = std::thread([this] { http_.Run(); });
        while (!http_.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
        // Sends small requests at once instead of holding them back to be merged, a delay that
        // would swamp the timings.
        client_->set_tcp_nodelay(true);
        client_->set_keep_alive(true);
    }

    // The client's connection goes first, then Stop lets Run return. The join must precede the
    // members' destruction: the thread uses http_, and destroying a joinable std::thread ends the
    // program.
    ~BenchServer() {
        client_.reset();
        http_.Stop();
        thread_.join();
    }

    static fs::path MakeCreatives(const fs::path& folder) {
        for (const char* id : {"2001", "2002"}) {
            WriteRandom(folder / id / "icon.png", 16 * 1024);
            WriteRandom(folder / id / "video.mp4", 200 * 1024);
        }
        return folder;
    }

    static server::HttpServer::Settings Settings() {
        server::HttpServer::Settings settings;
        settings.requestsPerSecond = 0;
        return settings;
    }

    // Members are built in this order and destroyed in reverse, so the folder outlasts everything
    // that keeps files in it.
    server::TemporaryFolder folder_;
    std::unique_ptr<server::Store> store_;
    server::CreativeFolder creatives_;
    server::AccessLog accessLog_;
    server::FaultLog faults_;
    server::KitService service_;
    server::Collector collector_;
    server::HttpServer http_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

// An empty result means no reply arrived, so it is tested before the status is read.
void Post(benchmark::State& state, const char* path, const httplib::Params& form) {
    httplib::Client& client = BenchServer::Get().Client();
    for (auto _ : state) {
        httplib::Result result = client.Post(path, form);
        if (!result || result->status != 200) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(result);
    }
}

void Download(benchmark::State& state, const char* path) {
    httplib::Client& client = BenchServer::Get().Client();
    std::size_t bytes = 0;
    for (auto _ : state) {
        httplib::Result result = client.Get(path);
        if (!result || result->status != 200) state.SkipWithError("request failed");
        // The loop goes on after SkipWithError, so the result can be empty here and then counts as
        // 0 bytes.
        bytes += result ? result->body.size() : 0;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_ProjectRecord(benchmark::State& state) {
    Post(state, "/tmb/fetchproject.php",
         {{"ProjectId", "1042"},
          {"Signature", kSignature},
          {"Version", "0.1.0"},
          {"Platform", "Google"}});
}
// Wall time, because the server works on other threads, whose processor time the benchmark
// thread's own figure would miss.
BENCHMARK(BM_ProjectRecord)->UseRealTime();

void BM_PromotedGames(benchmark::State& state) {
    Post(state, "/vantorads/scripts/fetchcpproject.php",
         {{"ProjectId", "1042"},
          {"Signature", kSignature},
          {"Platform", "Google"},
          {"Brand", "Quorlane"},
          {"Category", "Simulation"}});
}
BENCHMARK(BM_PromotedGames)->UseRealTime();

// The ids sent are the promoted games', while the signature is that of 1042; Count matches the two
// numbered ids.
void BM_CreativeLinks(benchmark::State& state) {
    Post(state, "/vantorads/scripts/fetchcpadurl.php",
         {{"ProjectId1", "2001"},
          {"ProjectId2", "2002"},
          {"Signature", kSignature},
          {"Platform", "Google"},
          {"Count", "2"}});
}
BENCHMARK(BM_CreativeLinks)->UseRealTime();

void BM_IconCreative16KiB(benchmark::State& state) {
    Download(state, "/vantorads/ads/2001/icon.png");
}
BENCHMARK(BM_IconCreative16KiB)->UseRealTime();

// 204,800 bytes against the icon's 16,384, 12.5 times as many, so comparing the two shows what
// body size costs.
void BM_VideoCreative200KiB(benchmark::State& state) {
    Download(state, "/vantorads/ads/2001/video.mp4");
}
BENCHMARK(BM_VideoCreative200KiB)->UseRealTime();

void BM_HealthCheck(benchmark::State& state) {
    Download(state, "/healthz");
}
BENCHMARK(BM_HealthCheck)->UseRealTime();

}  // namespace
