// Makes the kit server's demo data: demo.json (the kit's own game promoting five games of a
// made-up maker) and every creative it names under creatives/<project id>/: an icon, one or
// two interstitial pictures (PNG or JPEG, landscape or portrait), a video ad (H.264 in MP4)
// and an interstitial video (VP8 in WebM). The pictures are pure arithmetic and the encoders
// run with their choices pinned, so the same program writes the same files on one machine.
//
//     make_kit_demo [output folder]   (default: resources/KitServer)

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PictureDrawing.h"
#include "kit_demo/CreativePictures.h"
#include "kit_demo/DemoData.h"
#include "kit_demo/DemoGames.h"
#include "kit_demo/VideoWriter.h"

namespace {

using namespace kitdemo;
namespace fs = std::filesystem;

constexpr int kVideoWidth = 640;
constexpr int kVideoHeight = 360;
constexpr int kFps = 24;
constexpr int kFrames = 84;  // 3.5 s
constexpr int kJpegQuality = 88;

const VideoSettings kMp4{"mp4",
                         "libx264",
                         kVideoWidth,
                         kVideoHeight,
                         kFps,
                         0,
                         {{"preset", "medium"},
                          {"crf", "26"},
                          {"x264-params", "scenecut=0:threads=1:lookahead-threads=1"}},
                         {{"movflags", "+faststart"}}};

const VideoSettings kWebm{"webm",
                          "libvpx",
                          kVideoWidth,
                          kVideoHeight,
                          kFps,
                          600000,
                          {{"deadline", "good"}, {"cpu-used", "1"}, {"crf", "12"}},
                          {}};

bool Report(const fs::path& path, bool written) {
    if (written)
        std::printf("%s\n", path.c_str());
    else
        std::fprintf(stderr, "make_kit_demo: cannot write %s\n", path.c_str());
    return written;
}

bool WritePng(const fs::path& path, const picture::Canvas& canvas) {
    const std::vector<std::uint8_t> pixels = canvas.Bytes();
    return Report(path, stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4,
                                       pixels.data(), canvas.Width() * 4) != 0);
}

bool WriteJpeg(const fs::path& path, const picture::Canvas& canvas) {
    const std::vector<std::uint8_t> pixels = canvas.RgbBytes();
    return Report(path, stbi_write_jpg(path.c_str(), canvas.Width(), canvas.Height(), 3,
                                       pixels.data(), kJpegQuality) != 0);
}

using FrameDrawing = picture::Canvas (*)(const PromotedGame&, const picture::Canvas&, float);

bool WriteVideo(const fs::path& path, const PromotedGame& game, const VideoSettings& settings,
                FrameDrawing draw) {
    VideoWriter writer(settings);
    bool ok = writer.Open(path);
    const picture::Canvas backdrop = DrawBackdrop(game, settings.width, settings.height);
    for (int i = 0; ok && i < kFrames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kFrames);
        ok = writer.Write(draw(game, backdrop, t).RgbBytes());
    }
    ok = ok && writer.Finish();
    if (!ok) std::fprintf(stderr, "make_kit_demo: %s: %s\n", path.c_str(), writer.Error().c_str());
    return Report(path, ok);
}

bool WriteCreatives(const fs::path& folder, const PromotedGame& game) {
    const fs::path own = folder / std::to_string(game.id);
    std::error_code error;
    fs::create_directories(own, error);
    if (error) return Report(own, false);
    if (!WritePng(own / kIconFile, DrawIcon(game))) return false;
    for (const InterstitialImage& image : game.interstitials) {
        const picture::Canvas canvas = DrawInterstitial(game, image.width, image.height);
        const fs::path path = own / image.fileName;
        if (!(image.format == ImageFormat::Png ? WritePng(path, canvas) : WriteJpeg(path, canvas)))
            return false;
    }
    return WriteVideo(own / kVideoFile, game, kMp4, DrawVideoFrame) &&
           WriteVideo(own / kInterstitialVideoFile, game, kWebm, DrawInterstitialVideoFrame);
}

bool WriteData(const fs::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << DemoData().dump(2) << '\n';
    out.close();
    return Report(path, static_cast<bool>(out));
}

}  // namespace

int main(int argc, char** argv) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics would bury the file list
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path("resources/KitServer");
    std::error_code error;
    fs::create_directories(root, error);
    if (error) {
        Report(root, false);
        return 1;
    }
    if (!WriteData(root / "demo.json")) return 1;
    for (const PromotedGame& game : PromotedGames())
        if (!WriteCreatives(root / "creatives", game)) return 1;
    return 0;
}
