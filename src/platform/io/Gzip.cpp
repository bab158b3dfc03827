/*
 * Compresses a whole buffer in memory into one gzip member with a single zlib deflate call; input
 * that is too large or a zlib failure is logged and gives an empty optional.
 */
#include "platform/io/Gzip.h"

#include <zlib.h>

#include <limits>

#include "platform/core/Log.h"

namespace platform {
namespace {

// 15 window bits, plus 16: a gzip header and trailer rather than zlib's.
constexpr int kGzipWindow = 15 + 16;
constexpr int kMemoryLevel = 8;

}  // namespace

std::optional<std::string> Gzip::Compress(std::string_view data) {
    // zlib counts buffer sizes in uInt. Stopping at half its range leaves room for the output
    // bound, which can exceed the input size.
    if (data.size() > std::numeric_limits<uInt>::max() / 2) {
        Log::Error("gzip: " + std::to_string(data.size()) + " bytes are more than one call takes");
        return std::nullopt;
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        Log::Error("gzip: zlib could not start compressing");
        return std::nullopt;
    }
    // Asked after deflateInit2 because the bound depends on the stream's settings, the gzip
    // wrapper included.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // deflateBound leaves room for the whole output, so one call finishes.
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        Log::Error("gzip: zlib could not finish compressing");
        return std::nullopt;
    }
    return out;
}

}  // namespace platform
