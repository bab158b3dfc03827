// The world's art atlas as make_world_art writes it: the same bytes on every run, an index
// whose pieces lie inside the picture without overlapping, every piece drawn (not blank), one
// picture small enough for the window's memory, and people whose walk frames differ.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rect {
    int x, y, w, h;
};

class WorldArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("world-art-test-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        Make(folder_ / "a");
        Make(folder_ / "b");
        const std::vector<std::uint8_t> png = ReadBytes(folder_ / "a" / "WorldArt.png");
        atlas_ = platform::Texture::Decode(png);
        std::ifstream in(folder_ / "a" / "WorldArt.json");
        const nlohmann::json index = nlohmann::json::parse(in);
        for (const auto& [name, r] : index.at("pieces").items())
            pieces_[name] = {r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(),
                             r.at(3).get<int>()};
    }
    static void TearDownTestSuite() {
        atlas_.reset();
        fs::remove_all(folder_);
    }
    static void Make(const fs::path& out) {
        const std::string command =
            std::string(MAKE_WORLD_ART_PROGRAM) + " '" + out.string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // How many of a piece's pixels show anything, and a digest of them to tell pieces apart.
    static std::pair<int, std::uint64_t> Look(const Rect& r) {
        int shown = 0;
        std::uint64_t digest = 1469598103934665603ULL;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                auto p = atlas_->PixelAt(x, y);
                if (p[3] > 0) ++shown;
                for (std::uint8_t b : p) digest = (digest ^ b) * 1099511628211ULL;
            }
        return {shown, digest};
    }

    static inline fs::path folder_;
    static inline std::shared_ptr<platform::Texture> atlas_;
    static inline std::map<std::string, Rect> pieces_;
};

TEST_F(WorldArtTest, EveryRunWritesTheSameBytes) {
    for (const char* file : {"WorldArt.png", "WorldArt.json"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadBytes(folder_ / "a" / file), ReadBytes(folder_ / "b" / file));
    }
}

TEST_F(WorldArtTest, OneSmallPictureHoldsEveryPieceApartAndDrawn) {
    ASSERT_NE(atlas_, nullptr);
    EXPECT_LE(atlas_->Width(), 2048);
    EXPECT_LE(atlas_->Height(), 2048);
    ASSERT_FALSE(pieces_.empty());
    for (const auto& [name, r] : pieces_) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= atlas_->Width() &&
                    r.y + r.h <= atlas_->Height());
        EXPECT_GT(Look(r).first, r.w * r.h / 8) << "a piece that is mostly blank";
        for (const auto& [other, o] : pieces_) {
            if (other == name) continue;
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                << "overlaps " << other;
        }
    }
}

TEST_F(WorldArtTest, EachKindOfPersonWalksInFourFramesAndLooksItsOwn) {
    const char* kinds[] = {"guard1", "guard2", "guard3", "prisoner", "rioter", "newcomer"};
    std::map<std::uint64_t, std::string> seen;
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        std::string base = kind;
        for (const char* frame : {"_walk0", "_walk1", "_walk2", "_walk3", "_down"})
            ASSERT_TRUE(pieces_.count(base + frame)) << frame;
        // Left foot forward, right foot forward and standing are three different pictures.
        EXPECT_NE(Look(pieces_[base + "_walk1"]).second, Look(pieces_[base + "_walk0"]).second);
        EXPECT_NE(Look(pieces_[base + "_walk3"]).second, Look(pieces_[base + "_walk1"]).second);
        EXPECT_EQ(Look(pieces_[base + "_walk2"]).second, Look(pieces_[base + "_walk0"]).second);
        // No two kinds share a standing picture: the guards, rioters and newcomer all differ.
        const std::uint64_t standing = Look(pieces_[base + "_walk0"]).second;
        EXPECT_FALSE(seen.count(standing)) << "looks like " << seen[standing];
        seen[standing] = kind;
    }
}

}  // namespace
