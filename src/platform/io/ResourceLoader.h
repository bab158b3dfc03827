#pragma once
// How Resources::Load<T> makes a typed asset from a resource file.
//
// The io room knows no asset type: each room that has one (render's Texture, audio's
// AudioClip) specialises ResourceLoader next to its type, and Load<T> finds it at compile time,
// so no loader can be missing at run time. A specialisation provides:
//
//   static constexpr std::array<std::string_view, N> kExtensions;  // tried in order, then the
//                                                                  // name as given
//   static constexpr std::uintmax_t kLargestFile;  // larger files are refused unread
//   static constexpr std::string_view kTooLarge;   // the report for such a file
//   static constexpr bool kShared;  // one decoded copy per file while anyone holds it
//   // The asset, or null with `problem` set to the report ("is not an image"). The file's
//   // bytes are handed over, so an asset that keeps them (to decode on first use) need not
//   // copy them.
//   static std::shared_ptr<T> Decode(std::vector<std::uint8_t>&& bytes, std::string_view path,
//                                    std::string* problem);

namespace platform {

template <class T>
struct ResourceLoader;

}  // namespace platform
