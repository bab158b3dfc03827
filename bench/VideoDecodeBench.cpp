// Decoding the kit server's demo creatives (640x360, 24 fps, 3.5 s) to RGBA, as the video
// player's worker does: the rate says how far ahead of real time one worker thread stays.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/services/VideoFile.h"

namespace {

std::vector<std::uint8_t> Demo(const char* name) {
    std::ifstream in(std::string(CELLBLOCK_RESOURCE_DIR) + "/KitServer/creatives/2001/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DecodeWhole(benchmark::State& state, const char* name) {
    const std::vector<std::uint8_t> bytes = Demo(name);
    long frames = 0;
    for (auto _ : state) {
        std::string problem;
        auto file = platform::VideoFile::Open(bytes, &problem);
        if (!file) {
            state.SkipWithError(problem.c_str());
            return;
        }
        platform::VideoFrame frame;
        while (file->NextFrame(frame, &problem) == platform::VideoFile::Read::Frame) ++frames;
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_DecodeDemoMp4(benchmark::State& state) {
    DecodeWhole(state, "video.mp4");
}
BENCHMARK(BM_DecodeDemoMp4)->Unit(benchmark::kMillisecond);

void BM_DecodeDemoWebm(benchmark::State& state) {
    DecodeWhole(state, "interstitial-video.webm");
}
BENCHMARK(BM_DecodeDemoWebm)->Unit(benchmark::kMillisecond);

}  // namespace
