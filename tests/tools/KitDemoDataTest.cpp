// The kit server's committed demo data, read as the game and the server will read it: the
// project the game fetches agrees with the game's shipped settings, every promoted game can be
// shown in every format, and every creative decodes (pictures through the game's own decoder,
// videos through FFmpeg) to a picture that is not blank and a video that moves.

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// CELLBLOCK_RESOURCE_DIR is a macro set outside this code. kDemo is built from kResources, so it
// must stay below it: globals in one file are initialised in the order they are declared.
const fs::path kResources = CELLBLOCK_RESOURCE_DIR;
const fs::path kDemo = kResources / "KitServer";

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// json::parse throws on empty or malformed text, so an unreadable file fails the test that asked
// for it.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

const json& DemoData() {
    // Parsed on the first call and kept until the program ends, so the references that Project()
    // hands out into it stay valid.
    static const json data = ReadJson(kDemo / "demo.json");
    return data;
}

// Returns the first project with this id, as a reference into DemoData(). An unknown id throws
// instead of returning a placeholder, which GoogleTest reports as a failure of the running test.
const json& Project(int id) {
    for (const json& project : DemoData().at("Projects"))
        if (project.at("ProjectId") == id) return project;
    throw std::runtime_error("no project " + std::to_string(id));
}

std::vector<int> Promoted() {
    return Project(1042).at("Promotes").get<std::vector<int>>();
}

// These are also the keys of each project's "Platforms" object, so the spelling must match the
// JSON exactly.
const std::vector<std::string> kPlatforms{"Google", "Apple", "Amazon", "UDP"};

TEST(KitDemoDataTest, TheDemoProjectIsTheShippedGameOnEveryPlatform) {
    const json settings = ReadJson(kResources / "VantorInteractive/Tamber/TMBSettings.json");
    // The id comes from the shipped settings here, while the promoted games are looked up through
    // the literal 1042.
    const json& project = Project(settings.at("ProjectID").get<int>());
    EXPECT_EQ(project.at("Signature"), settings.at("UserSignature"));
    EXPECT_EQ(project.at("Name"), settings.at("ProjectData_Google").at("ProjectName"));
    EXPECT_EQ(project.at("Brand"), "Quorlane");
    EXPECT_EQ(project.at("Category"), "Simulation");
    EXPECT_FALSE(DemoData().at("Region").at("InEEA").get<bool>());

    const std::vector<std::string> placements{"MainMenu",      "LevelSelection", "PlayerSelection",
                                              "LoadingScreen", "PauseScreen",    "LevelComplete",
                                              "LevelFailed"};
    const std::vector<std::string> networks{"ISKey",       "AdmobAppId", "FBAppId", "GAGameKey",
                                            "GASecretKey", "FPGameId",   "FPAPIKey"};
    for (const std::string& name : kPlatforms) {
        SCOPED_TRACE(name);
        const json& platform = project.at("Platforms").at(name);
        for (const char* flag : {"TestAds", "ShowAds", "ShowCrossPromo", "EnableLog"})
            EXPECT_TRUE(platform.at(flag).get<bool>()) << flag;
        EXPECT_EQ(platform.at("CampaignType"), 0);
        EXPECT_EQ(platform.at("CampaignOverride"), 0);
        // A vector, so the comparison with `placements` also checks order and repeats: a placement
        // with Use 0 is left out and makes the lists differ. The types are gathered from unused
        // placements as well.
        std::vector<std::string> used;
        std::set<std::string> types;
        for (const json& placement : platform.at("Placements")) {
            if (placement.at("Use") != 0) used.push_back(placement.at("Placement"));
            types.insert(placement.at("PlacementType").get<std::string>());
        }
        EXPECT_EQ(used, placements);
        EXPECT_EQ(types, (std::set<std::string>{"Both", "CrossPromo", "Network"}));
        for (const std::string& network : networks) {
            const std::string id = platform.at("AdIds").at(network);
            // rfind with position 0 can match only at the very start, so it serves as a prefix
            // test: "demo-1" gives 0, while "my-demo-1" gives npos.
            EXPECT_EQ(id.rfind("demo-", 0), 0u) << network << " is not a demo id: " << id;
        }
        // UDP must have no banner entry at all. The condition below also keeps at("Banner") from
        // throwing there.
        EXPECT_EQ(platform.contains("Banner"), name != "UDP");
        if (name != "UDP") {
            EXPECT_GT(platform.at("Banner").at("AdTimer").get<double>(), 0.0);
        }
    }
}

TEST(KitDemoDataTest, EveryPromotedGameCanBeShownInEveryFormat) {
    const std::vector<int> promoted = Promoted();
    // Fatal, because promoted.front() below needs a list that is not empty.
    ASSERT_EQ(promoted.size(), 5u);
    std::set<std::string> names;
    for (int id : promoted) {
        SCOPED_TRACE(id);
        const json& game = Project(id);
        // The promoted games share one signature, taken from the first of them, and it must differ
        // from that of the project promoting them.
        EXPECT_EQ(game.at("Signature"), Project(promoted.front()).at("Signature"));
        EXPECT_NE(game.at("Signature"), Project(1042).at("Signature"));
        names.insert(game.at("Name").get<std::string>());
        for (const std::string& platform : kPlatforms) {
            const std::string link = game.at("Platforms").at(platform).at("StoreLink");
            EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
        }
        // A multiset keeps repeats, so count() can tell one icon from two; a plain set would never
        // count above 1.
        std::multiset<int> types;
        for (const json& creative : game.at("Creatives")) {
            const std::string link = creative.at("FileLink");
            // The slash is part of the prefix, so a link "1043/a.png" would not pass for a project
            // with id 104.
            EXPECT_EQ(link.rfind(std::to_string(id) + "/", 0), 0u) << link;
            // A link with ".." could leave the creatives folder and still name an existing file,
            // which the next check alone would accept.
            EXPECT_EQ(link.find(".."), std::string::npos) << link;
            EXPECT_TRUE(fs::is_regular_file(kDemo / "creatives" / link)) << link;
            types.insert(creative.at("AdType").get<int>());
        }
        EXPECT_EQ(types.count(1), 1u) << "one icon";
        EXPECT_GE(types.count(2), 1u) << "an interstitial picture";
        EXPECT_EQ(types.count(4), 1u) << "a video";
        EXPECT_EQ(types.count(7), 1u) << "an interstitial video";
    }
    // The set drops repeats: two games sharing a name would leave 4 names against 5 ids.
    EXPECT_EQ(names.size(), promoted.size()) << "every game has its own name";
}

// The game reads a reply holding one of these words as the server's complaint, not as a
// message to show.
TEST(KitDemoDataTest, PromoMessagesReadAsMessagesNotAsComplaints) {
    for (int id : Promoted()) {
        const json& messages = Project(id).at("PromoMessages");
        EXPECT_FALSE(messages.empty()) << id;
        for (const json& message : messages) {
            // A copy, so lowering the case leaves the shared demo data untouched.
            std::string text = message;
            // The lambda takes unsigned char because tolower is undefined for negative values,
            // which bytes outside ASCII can have as plain char. The search then finds the words in
            // any case and inside longer ones, so "Invalidated" fails too.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            EXPECT_FALSE(text.empty()) << id;
            for (const char* word : {"failed", "sorry", "invalid", "mismatch"})
                EXPECT_EQ(text.find(word), std::string::npos) << id << ": " << text;
        }
    }
}

// One file to decode. The adType numbers are those counted above: 1 icon, 2 interstitial picture,
// 4 video, 7 interstitial video.
struct Creative {
    int adType;
    fs::path path;
};

// Collects one type across the promoted games, in their listed order. The decoding tests loop over
// the result and would check nothing if it were empty; EveryPromotedGameCanBeShownInEveryFormat is
// what requires each type to exist.
std::vector<Creative> Creatives(int adType) {
    std::vector<Creative> found;
    for (int id : Promoted())
        for (const json& creative : Project(id).at("Creatives"))
            if (creative.at("AdType") == adType)
                found.push_back({adType, kDemo / "creatives" / creative.at("FileLink")});
    return found;
}

// How many different colours a picture holds: a blank or flat one has one or two.
std::size_t Colours(const platform::Texture& texture) {
    std::set<std::uint32_t> colours;
    const auto pixels = texture.Pixels();
    // Samples every 97th pixel, at 4 bytes each, so a 256x256 icon needs at most 676 looks. Since
    // 97 is prime and divides none of the expected widths, the samples drift across the columns
    // instead of staying in one. Counting stops at 100 colours, well past the 20 the caller asks
    // about.
    for (std::size_t i = 0; i + 3 < pixels.size() && colours.size() < 100; i += 4 * 97)
        colours.insert(static_cast<std::uint32_t>(pixels[i]) << 24 | pixels[i + 1] << 16 |
                       pixels[i + 2] << 8 | pixels[i + 3]);
    return colours.size();
}

TEST(KitDemoDataTest, IconsAndInterstitialPicturesDecodeInTheGame) {
    struct Case {
        int adType;
        std::set<std::pair<int, int>> sizes;
    };
    // Sizes are width by height: icons have one square size, interstitial pictures may be
    // landscape or portrait.
    const Case cases[] = {{1, {{256, 256}}}, {2, {{1280, 720}, {720, 1280}}}};
    std::set<std::string> extensions;
    for (const Case& c : cases)
        for (const Creative& creative : Creatives(c.adType)) {
            SCOPED_TRACE(creative.path.string());
            const std::vector<std::uint8_t> bytes = ReadBytes(creative.path);
            const auto texture = platform::Texture::Decode(bytes);
            // Fatal, because the checks below dereference the texture.
            ASSERT_TRUE(texture);
            EXPECT_TRUE(c.sizes.count({texture->Width(), texture->Height()}))
                << texture->Width() << "x" << texture->Height();
            EXPECT_GT(Colours(*texture), 20u);
            // The bytes are what the name says, so any tool that goes by the name agrees.
            const std::string extension = creative.path.extension().string();
            extensions.insert(extension);
            // A PNG file starts with one non-text byte followed by "PNG", hence the indexes 1 to
            // 3. The size test comes first so that short files are not read past their end.
            const bool png =
                bytes.size() > 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
            // Works both ways: PNG bytes under another extension fail, and so do other bytes under
            // ".png".
            EXPECT_EQ(png, extension == ".png");
            // Index 3 is alpha. For a 256x256 icon, (128, 128) is the middle, which must be fully
            // opaque.
            if (c.adType == 1) {
                EXPECT_EQ(texture->PixelAt(0, 0)[3], 0) << "the icon's corners are clear";
                EXPECT_EQ(texture->PixelAt(128, 128)[3], 255);
            }
        }
    EXPECT_EQ(extensions, (std::set<std::string>{".jpg", ".png"}))
        << "both picture formats are served";
}

// FFmpeg's free functions take the address of a pointer and set it to null. These deleters pass
// the address of their own parameter, and unique_ptr calls them on every way out of Decode,
// including an early return from a failed ASSERT.
struct FormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Codec, size and duration are what the container declares, while `frames` counts pictures
// actually decoded, so the two can be checked against each other.
struct DecodedVideo {
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0;
    int height = 0;
    double seconds = 0.0;
    int frames = 0;
    // The luma planes of the first frame and the one halfway, to see that it moves.
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> middle;
};

std::vector<std::uint8_t> Luma(const AVFrame& frame) {
    std::vector<std::uint8_t> luma;
    // Copies row by row because linesize may include padding: with a width of 480 and a linesize
    // of 512, the last 32 bytes of each row are skipped. The result holds width times height
    // bytes, one per pixel.
    for (int y = 0; y < frame.height; ++y)
        luma.insert(luma.end(), frame.data[0] + y * frame.linesize[0],
                    frame.data[0] + y * frame.linesize[0] + frame.width);
    return luma;
}

// Fills an out parameter because ASSERT macros work only in functions returning void. A failed
// ASSERT leaves just this function, with `video` partly filled, so the caller must check
// HasFatalFailure().
void Decode(const fs::path& path, DecodedVideo& video) {
    AVFormatContext* opened = nullptr;
    ASSERT_EQ(avformat_open_input(&opened, path.c_str(), nullptr, nullptr), 0);
    // Ownership is taken only after the open succeeds; on failure avformat_open_input has already
    // freed its context.
    std::unique_ptr<AVFormatContext, FormatCloser> format(opened);
    ASSERT_GE(avformat_find_stream_info(format.get(), nullptr), 0);
    ASSERT_EQ(format->nb_streams, 1u) << "one video stream, no sound";
    const AVStream* stream = format->streams[0];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    ASSERT_TRUE(decoder);
    std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(decoder));
    // Must come before avcodec_open2: it passes on the stream's setup data, without which H.264
    // from an MP4 file cannot be decoded.
    ASSERT_GE(avcodec_parameters_to_context(codec.get(), stream->codecpar), 0);
    ASSERT_EQ(avcodec_open2(codec.get(), decoder, nullptr), 0);
    video.codec = stream->codecpar->codec_id;
    video.width = stream->codecpar->width;
    video.height = stream->codecpar->height;
    // The duration is in units of 1/AV_TIME_BASE second, that is microseconds: 3500000 becomes
    // 3.5.
    video.seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::vector<std::vector<std::uint8_t>> lumas;
    bool draining = false;
    // Each round sends one packet, then takes out every frame that is ready. A packet may yield
    // none, as the decoder can hold frames back, so EAGAIN means it wants more input. When reading
    // ends, a null packet makes the decoder release what it still holds, and AVERROR_EOF then ends
    // the loop.
    while (true) {
        if (!draining) {
            const int read = av_read_frame(format.get(), packet.get());
            draining = read < 0;
            ASSERT_EQ(avcodec_send_packet(codec.get(), draining ? nullptr : packet.get()), 0);
            av_packet_unref(packet.get());
        }
        int got = 0;
        // The same frame object is reused for each picture, so Luma has to copy the pixels out
        // before the next call.
        while ((got = avcodec_receive_frame(codec.get(), frame.get())) == 0)
            lumas.push_back(Luma(*frame));
        if (got == AVERROR_EOF) break;
        ASSERT_EQ(got, AVERROR(EAGAIN)) << "a decoding error";
    }
    video.frames = static_cast<int>(lumas.size());
    ASSERT_FALSE(lumas.empty());
    video.first = lumas.front();
    // With 90 frames this is index 45. A clip of a single frame would give the first picture again
    // and so fail the movement check.
    video.middle = lumas[lumas.size() / 2];
}

std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t count = 0;
    // Only a brightness change above 24 counts, so slight coding noise does not pass for movement:
    // 100 against 124 is ignored, 100 against 125 is counted.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        count += (a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]) > 24 ? 1 : 0;
    return count;
}

TEST(KitDemoDataTest, VideosAreShortMovingClipsTheGameCanPlay) {
    struct Case {
        int adType;
        const char* extension;
        std::set<AVCodecID> codecs;
    };
    const Case cases[] = {{4, ".mp4", {AV_CODEC_ID_H264}},
                          {7, ".webm", {AV_CODEC_ID_VP8, AV_CODEC_ID_VP9}}};
    for (const Case& c : cases)
        for (const Creative& creative : Creatives(c.adType)) {
            SCOPED_TRACE(creative.path.string());
            EXPECT_EQ(creative.path.extension(), c.extension);
            DecodedVideo video;
            Decode(creative.path, video);
            // Without this return, the checks below would run on the half-filled result of a
            // failed Decode.
            if (HasFatalFailure()) return;
            EXPECT_TRUE(c.codecs.count(video.codec)) << avcodec_get_name(video.codec);
            EXPECT_TRUE((video.width == 640 && video.height == 360) ||
                        (video.width == 480 && video.height == 270))
                << video.width << "x" << video.height;
            EXPECT_GE(video.seconds, 3.0);
            EXPECT_LE(video.seconds, 4.0);
            // Allows 24 to 30 frames per second with one frame of slack at each end, as the
            // declared duration need not match the frame count exactly. A clip of 3.5 seconds may
            // have 83 to 106 frames.
            EXPECT_GE(video.frames, static_cast<int>(video.seconds * 24.0) - 1);
            EXPECT_LE(video.frames, static_cast<int>(video.seconds * 30.0) + 1);
            // A twentieth of the picture changes clearly between the start and the middle.
            EXPECT_GT(Differing(video.first, video.middle), video.first.size() / 20);
            const auto bytes = fs::file_size(creative.path);
            EXPECT_GT(bytes, 10u * 1024u);
            EXPECT_LT(bytes, 500u * 1024u);
        }
}

TEST(KitDemoDataTest, TheCreativesStayWithinTheirBudget) {
    // Sums the files found on disk, not the links in demo.json, so a leftover file no project
    // names still counts towards the 4 MiB.
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kDemo / "creatives"))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LT(total, 4u * 1024u * 1024u);
}

}  // namespace
