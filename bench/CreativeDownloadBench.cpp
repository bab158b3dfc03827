// Twelve creative downloads from the real kit server on 127.0.0.1 (`kit-server --demo`): the
// files the seven cross-promotion formats need for one promoted game (the icon six times, the
// interstitial image three times, the interstitial video twice, the video once), all sent at
// once through the engine's HTTP client and polled to completion the way the frame polls it,
// against `curl --parallel` fetching the same twelve addresses.
//
// "Warm" keeps the client's connections from one iteration to the next, as the game does
// between requests; "Cold" shuts the client down first, so it connects afresh like each curl
// process must.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "server/support/KitServerProcess.h"

extern char** environ;

namespace {

const char* const kLinks[] = {
    "2001/icon.png",
    "2001/icon.png",
    "2001/interstitial-landscape.jpg",
    "2001/icon.png",
    "2001/interstitial-video.webm",
    "2001/interstitial-landscape.jpg",
    "2001/icon.png",
    "2001/video.mp4",
    "2001/interstitial-landscape.jpg",
    "2001/icon.png",
    "2001/interstitial-video.webm",
    "2001/icon.png",
};

class DemoServer {
public:
    static DemoServer& Get() {
        static DemoServer server;
        return server;
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const char* link : kLinks)
            urls.push_back("http://127.0.0.1:" + std::to_string(process_.Port()) +
                           "/vantorads/ads/" + link);
        return urls;
    }

private:
    DemoServer()
        : process_(KIT_SERVER_PROGRAM,
                   {"--demo", "--port", "0", "--rate-limit", "0", "--access-log", "/dev/null"}) {}
    KitServerProcess process_;
};

// Sends every address at once and polls until all are done; the bytes received.
std::size_t DownloadAll(const std::vector<std::string>& urls) {
    std::vector<platform::HttpRequest> requests;
    requests.reserve(urls.size());
    for (const std::string& url : urls) requests.push_back(platform::HttpRequest::Get(url).Send());
    std::size_t bytes = 0;
    for (platform::HttpRequest& request : requests) {
        while (!request.IsDone()) platform::HttpClient::Poll();
        if (request.Result() != platform::HttpResult::Success)
            throw std::runtime_error("download failed: " + request.Error());
        bytes += request.Data().size();
    }
    return bytes;
}

void EngineDownloads(benchmark::State& state, bool warm) {
    platform::Log::SetStandardErrorEnabled(false);
    const std::vector<std::string> urls = DemoServer::Get().Urls();
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            platform::HttpClient::Shutdown();
            state.ResumeTiming();
        }
        bytes += DownloadAll(urls);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_EngineTwelveDownloadsWarm(benchmark::State& state) {
    EngineDownloads(state, true);
}
void BM_EngineTwelveDownloadsCold(benchmark::State& state) {
    EngineDownloads(state, false);
}

void BM_CurlParallelTwelveDownloads(benchmark::State& state) {
    std::vector<std::string> arguments = {"curl", "--silent",   "--fail",         "--noproxy",
                                          "*",    "--parallel", "--parallel-max", "12"};
    for (const std::string& url : DemoServer::Get().Urls()) {
        arguments.push_back("--output");
        arguments.push_back("/dev/null");
        arguments.push_back(url);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("curl could not be started");
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("curl failed");
    }
}

BENCHMARK(BM_EngineTwelveDownloadsWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineTwelveDownloadsCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlParallelTwelveDownloads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
