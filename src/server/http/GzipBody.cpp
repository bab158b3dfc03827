#include "server/http/GzipBody.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace server {
namespace {

// 15 window bits, plus 16: a gzip header and trailer rather than zlib's.
constexpr int kGzipWindow = 15 + 16;

class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, kGzipWindow) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool Ok() const { return ok_; }
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

GzipBody::Result GzipBody::Inflate(std::string_view compressed, std::size_t maxBytes) {
    Result result;
    Inflater inflater;
    if (!inflater.Ok() || compressed.size() > std::numeric_limits<uInt>::max()) return result;
    z_stream& stream = inflater.Stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::array<char, 16 * 1024> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) return result;
        std::size_t produced = chunk.size() - stream.avail_out;
        if (result.bytes.size() + produced > maxBytes) {
            result.bytes.clear();
            result.outcome = Outcome::TooLarge;
            return result;
        }
        result.bytes.append(chunk.data(), produced);
        // No progress with input left means a truncated stream.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) return result;
    }
    // Bytes after the member are not part of the body the signature vouched for as JSON.
    if (stream.avail_in != 0) {
        result.bytes.clear();
        return result;
    }
    result.outcome = Outcome::Inflated;
    return result;
}

}  // namespace server
