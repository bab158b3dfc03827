/*
 * Checks how draws are merged into batches: each case feeds a list of draws to a fresh batcher,
 * then compares the texture and triangle count of the resulting batches, in order. A draw is
 * expected to join an earlier batch of the same texture and blend mode unless a batch in between
 * overlaps it, since joining would then change what is painted on top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/DrawBatcher.h"

namespace desktop::test {
namespace {

using platform::Rect;

// Stand-in texture handles: the batcher only compares them.
SDL_Texture* Tex(int id) {
    return reinterpret_cast<SDL_Texture*>(static_cast<std::uintptr_t>(id));
}

std::vector<SDL_Vertex> Triangle() {
    // The vertices stay zeroed: overlap is judged by the bounds passed beside them, and only their
    // count is checked.
    return std::vector<SDL_Vertex>(3);
}

TEST(DrawBatcher, JoinsEarlierBatchesOnlyOverNothingThatOverlaps) {
    struct Draw {
        int texture;  // 0: plain colour
        Rect bounds;
        bool opaque = false;  // drawn without blending
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        std::vector<int> batchTextures;
        std::vector<std::size_t> batchTriangles;
    };
    const Rect a{0, 0, 10, 10}, b{20, 0, 10, 10}, c3{40, 0, 10, 10};
    // Spans 5 to 15 on both axes, so it overlaps a but stays clear of b and c3.
    const Rect overA{5, 5, 10, 10};
    const Case cases[] = {
        {"panels and labels side by side",
         {{0, a}, {1, a}, {0, b}, {1, b}, {0, c3}},
         {0, 1},
         {3, 2}},
        {"a panel over a label stays over it", {{0, a}, {1, a}, {0, overA}}, {0, 1, 0}, {1, 1, 1}},
        {"overlap further back does not block",
         {{1, a}, {0, b}, {2, c3}, {1, overA}},
         {1, 0, 2},
         {2, 1, 1}},
        {"the nearest overlap blocks", {{1, a}, {2, overA}, {1, a}}, {1, 2, 1}, {1, 1, 1}},
        {"touching edges do not overlap",
         {{0, a}, {1, Rect{10, 0, 10, 10}}, {0, Rect{20, 0, 5, 5}}},
         {0, 1},
         {2, 1}},
        // One texture drawn both ways must not share a call: one way or the other would be
        // drawn wrong.
        {"opaque and blended draws of one texture apart",
         {{1, a, true}, {1, b}, {1, c3, true}},
         {1, 1},
         {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawBatcher batcher;
        for (const Draw& d : c.draws)
            batcher.Add(d.texture ? Tex(d.texture) : nullptr, Triangle(), d.bounds,
                        d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        std::vector<int> textures;
        std::vector<std::size_t> triangles;
        // Both expected batches of the opaque case have texture 1, so the texture list alone
        // cannot show which is which.
        if (c.draws.front().opaque) {
            EXPECT_EQ(batcher.Batches().front().blend, SDL_BLENDMODE_NONE);
        }
        for (const DrawBatch& batch : batcher.Batches()) {
            // A null texture turns back into 0, the number the cases use for plain colour.
            textures.push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(batch.texture)));
            triangles.push_back(batch.vertices.size() / 3);
        }
        EXPECT_EQ(textures, c.batchTextures);
        EXPECT_EQ(triangles, c.batchTriangles);
    }
}

TEST(DrawBatcher, EmptyDrawsAddNoBatch) {
    DrawBatcher batcher;
    // The bounds have an area, so only the empty vertex list can keep this draw out.
    batcher.Add(nullptr, {}, Rect{0, 0, 1, 1});
    EXPECT_TRUE(batcher.Batches().empty());
}

}  // namespace
}  // namespace desktop::test
