#pragma once
// Reads a data file (README.md, "Data file") into the DataSet an import stores.
//
// The whole file is checked before anything is stored, and the first fault refuses all of it
// with the place it is at: `Projects[1].Platforms.Apple.Placements[0].Placement: "LevelFialed"
// is not a placement name`. Refused besides bad JSON and wrong types:
//   - names outside the game's lists (platforms, brands, categories, placements, placement
//     types, ad networks), and members this format does not have: a misspelt member would
//     otherwise drop its data without a word;
//   - a member given twice in one object (JSON parsers disagree on which one wins);
//   - duplicate project ids, a Promotes entry that is no project of the file;
//   - a creative whose AdType is not 1, 2, 4 or 7, or whose FileLink is not a plain relative
//     path below its project's id folder;
//   - an empty or over-long signature, control characters in any text;
//   - any text the game would take for a refusal: the game tells a good reply from a failed
//     one only by finding "failed", "sorry", "invalid" or "mismatch" in it (any letter case)
//     or by the whole reply being "No Data" or "No Promo Message Synced".
// Signatures and ad keys are never quoted in a message; they are secrets of the maker.
//
// The text is bounded before parsing (kMaxBytes) and while parsing (kMaxDepth), so a hostile
// file costs at most a bounded parse. Object members keep their order (platforms, ad ids).
//
// Depends on nlohmann-json and Records.h only, so the fuzz build compiles it on its own.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "server/store/Records.h"

namespace server {

class DataFile {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;  // 16 MiB
    static constexpr std::size_t kMaxDepth = 16;  // the format itself is 6 levels deep
    static constexpr std::size_t kMaxSignatureBytes = 256;
    static constexpr std::size_t kMaxTextBytes = 1024;  // names, messages, keys
    static constexpr std::size_t kMaxLinkBytes = 2048;  // store links, creative links

    // Throws StoreError with the place and the fault.
    static DataSet Parse(std::string_view text);
    // Reads at most kMaxBytes of the file, then Parse; the error starts with the path.
    static DataSet Read(const std::filesystem::path& path);
};

}  // namespace server
