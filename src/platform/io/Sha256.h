#pragma once
// SHA-256 digests as lowercase hex, for signatures and content checks.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// 64 lowercase hex characters.
std::string Sha256Hex(std::string_view data);
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace platform
