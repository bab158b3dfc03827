/*
 * Decodes an MP4 or WebM file held in memory into RGBA frames, calling FFmpeg through the
 * FfmpegApi table. Open checks size and signature, then runs OpenContainer, OpenStream and
 * OpenDecoder in that order, because each uses what the one before left in Context. NextFrame then
 * loops: ReceiveFrame asks the decoder for a picture and ConvertFrame scales it, and when the
 * decoder has none, another packet is read and sent in. Seek moves the demuxer and resets the
 * decoder, so reading can go on even after the end.
 */
#include "platform/services/VideoFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/services/FfmpegLibrary.h"

namespace platform {
namespace {

enum class Container { Mp4, WebM };

constexpr int kIoBufferBytes = 32 * 1024;
// Damaged packets are skipped, as players do; a run this long means the stream is garbage.
constexpr int kMaxBadPacketsInARow = 32;

std::string FfmpegError(const FfmpegApi& ff, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff.av_strerror(code, text, sizeof text);
    return text;
}

bool HasPrefix(const std::vector<std::uint8_t>& bytes, std::size_t offset,
               std::initializer_list<std::uint8_t> prefix) {
    // Checked before the iterators are formed: "ftyp" at offset 4 needs at least 8 bytes.
    if (bytes.size() < offset + prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The pairing matters, not just the codec: H.264 is refused in WebM and VP9 in MP4.
bool CodecFits(Container container, AVCodecID codec) {
    if (container == Container::Mp4) return codec == AV_CODEC_ID_H264;
    return codec == AV_CODEC_ID_VP8 || codec == AV_CODEC_ID_VP9;
}

}  // namespace

// Owns the file's bytes and every FFmpeg object made from them. FFmpeg keeps its address as the
// I/O callbacks' opaque pointer, so it must stay at one heap address while io exists.
struct VideoFile::Context {
    const FfmpegApi* ff = nullptr;
    std::vector<std::uint8_t> bytes;
    // Read offset into bytes, kept within 0 to bytes.size() by both callbacks, so the subtraction
    // in ReadBytes cannot wrap.
    std::size_t position = 0;
    Container container = Container::Mp4;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    int stream = -1;
    AVRational timeBase{0, 1};
    std::int64_t startTime = 0;
    // Set once the decoder has been told that no more packets come; from then on End from
    // ReceiveFrame means drained, not hungry.
    bool flushed = false;
    int badPackets = 0;

    // Works for a half-opened file too, since these free functions accept null. The format is
    // closed before the I/O context it reads through.
    ~Context() {
        if (!ff) return;
        ff->sws_freeContext(scaler);
        ff->av_frame_free(&picture);
        ff->av_packet_free(&packet);
        ff->avcodec_free_context(&codec);
        ff->avformat_close_input(&format);
        // AVFMT_FLAG_CUSTOM_IO leaves io to us. The buffer is freed through io->buffer because
        // FFmpeg may have replaced the one passed in.
        if (io) ff->av_freep(&io->buffer);
        ff->avio_context_free(&io);
    }

    static int ReadBytes(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<Context*>(opaque);
        std::size_t left = self->bytes.size() - self->position;
        // The end is reported as AVERROR_EOF, since a read callback should not return 0 for it.
        if (left == 0 || size <= 0) return AVERROR_EOF;
        std::size_t count = std::min(left, static_cast<std::size_t>(size));
        std::memcpy(buffer, self->bytes.data() + self->position, count);
        self->position += count;
        return static_cast<int>(count);
    }

    static std::int64_t SeekBytes(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Context*>(opaque);
        const auto size = static_cast<std::int64_t>(self->bytes.size());
        // FFmpeg asks for the total size this way; the position must not move.
        if (whence & AVSEEK_SIZE) return size;
        std::int64_t base = 0;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                base = 0;
                break;
            case SEEK_CUR:
                base = static_cast<std::int64_t>(self->position);
                break;
            case SEEK_END:
                base = size;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // Bounding the offset first keeps base + offset from overflowing. With 1000 bytes and
        // position 900, SEEK_CUR by 200 passes here but gives 1100 and is refused below.
        if (offset > size || offset < -size) return AVERROR(EINVAL);
        std::int64_t target = base + offset;
        if (target < 0 || target > size) return AVERROR(EINVAL);
        self->position = static_cast<std::size_t>(target);
        return target;
    }
};

VideoFile::VideoFile(std::unique_ptr<Context> context) : context_(std::move(context)) {}
// Defaulted here because unique_ptr needs the complete Context to delete it, and the header only
// declares it.
VideoFile::~VideoFile() = default;

// The size and signature checks come first, so an unsupported file is refused without loading
// FFmpeg. `problem` is written without a null check, so callers must pass a string.
std::unique_ptr<VideoFile> VideoFile::Open(std::vector<std::uint8_t> bytes, std::string* problem) {
    if (bytes.size() > kMaxFileBytes) {
        *problem =
            "the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
        return nullptr;
    }
    auto context = std::make_unique<Context>();
    if (HasPrefix(bytes, 4, {'f', 't', 'y', 'p'})) {
        context->container = Container::Mp4;
    } else if (HasPrefix(bytes, 0, {0x1A, 0x45, 0xDF, 0xA3})) {
        context->container = Container::WebM;
    } else {
        *problem = "not an MP4 or WebM file";
        return nullptr;
    }
    context->ff = FfmpegLibrary::Get();
    if (!context->ff) {
        *problem = "FFmpeg could not be loaded (" + FfmpegLibrary::LoadError() + ")";
        return nullptr;
    }
    context->bytes = std::move(bytes);
    std::unique_ptr<VideoFile> file(new VideoFile(std::move(context)));
    // On any failure `file` goes out of scope, and Context's destructor frees whatever the
    // finished steps had made.
    if (!file->OpenContainer(problem) || !file->OpenStream(problem) || !file->OpenDecoder(problem))
        return nullptr;
    return file;
}

bool VideoFile::OpenContainer(std::string* problem) {
    Context& c = *context_;
    // Must come from av_malloc, because FFmpeg may free or reallocate the buffer itself.
    auto* buffer = static_cast<std::uint8_t*>(c.ff->av_malloc(kIoBufferBytes));
    if (buffer) {
        // The 0 makes the context read-only, which is why the write callback is null.
        c.io = c.ff->avio_alloc_context(buffer, kIoBufferBytes, 0, &c, &Context::ReadBytes, nullptr,
                                        &Context::SeekBytes);
    }
    if (!c.io) {
        // Without an I/O context nothing else owns the buffer yet; av_free accepts the null left
        // by a failed av_malloc.
        c.ff->av_free(buffer);
        *problem = "out of memory";
        return false;
    }
    c.format = c.ff->avformat_alloc_context();
    if (!c.format) {
        *problem = "out of memory";
        return false;
    }
    c.format->pb = c.io;
    c.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    const AVInputFormat* input =
        c.ff->av_find_input_format(c.container == Container::Mp4 ? "mp4" : "webm");
    AVDictionary* options = nullptr;
    // Belt and braces: whatever the demuxer tries to open on its own stays within these.
    c.ff->av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm", 0);
    c.ff->av_dict_set(&options, "codec_whitelist", "h264,vp8,vp9", 0);
    int result = c.ff->avformat_open_input(&c.format, nullptr, input, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    c.ff->av_dict_free(&options);
    if (result < 0) {  // the context is freed on failure
        *problem = "the container cannot be read (" + FfmpegError(*c.ff, result) + ")";
        return false;
    }
    return true;
}

bool VideoFile::OpenStream(std::string* problem) {
    Context& c = *context_;
    c.stream = c.ff->av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (c.stream < 0) {
        *problem = "the file holds no video stream";
        return false;
    }
    // Asks the demuxer to drop the packets of other streams, such as audio; NextFrame still checks
    // the index of each packet it gets.
    for (unsigned i = 0; i < c.format->nb_streams; ++i) {
        if (static_cast<int>(i) != c.stream) c.format->streams[i]->discard = AVDISCARD_ALL;
    }
    const AVStream* stream = c.format->streams[c.stream];
    const AVCodecParameters* parameters = stream->codecpar;
    if (!CodecFits(c.container, parameters->codec_id)) {
        *problem = std::string("the codec ") + c.ff->avcodec_get_name(parameters->codec_id) +
                   " is not one the player opens (H.264 in MP4, VP8 or VP9 in WebM)";
        return false;
    }
    width_ = parameters->width;
    height_ = parameters->height;
    if (width_ <= 0 || height_ <= 0) {
        *problem = "the video has no picture size";
        return false;
    }
    // Both limits are needed: 1920x1920 passes the side check but has 3,686,400 pixels against
    // 2,073,600 allowed, while an upright 1080x1920 fits. The product is taken in long long so it
    // cannot overflow.
    if (width_ > kMaxSide || height_ > kMaxSide ||
        static_cast<long long>(width_) * height_ > kMaxPixels) {
        *problem = "the picture of " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " is larger than the player shows (1920x1080)";
        return false;
    }
    // Seconds per timestamp tick. ConvertFrame multiplies by it and Seek divides by it, so zero or
    // negative values are refused here.
    c.timeBase = stream->time_base;
    if (c.timeBase.num <= 0 || c.timeBase.den <= 0) {
        *problem = "the video stream has no time base";
        return false;
    }
    // Streams may start at a non-zero timestamp; ConvertFrame subtracts this and Seek adds it, so
    // callers see times from 0.
    c.startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // WebM carries no frame count: the container's duration is the one to trust.
    if (c.format->duration != AV_NOPTS_VALUE && c.format->duration > 0) {
        // The container counts in AV_TIME_BASE units, microseconds: 12,500,000 becomes 12.5
        // seconds.
        duration_ = static_cast<double>(c.format->duration) / AV_TIME_BASE;
    } else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        duration_ = static_cast<double>(stream->duration) * av_q2d(c.timeBase);
    }
    // Written as a negation so that NaN fails too; it also catches the 0 left when neither
    // duration was known.
    if (!(duration_ > 0.0) || !std::isfinite(duration_)) {
        *problem = "the video has no duration";
        return false;
    }
    if (duration_ > kMaxDuration) {
        *problem = "the video is longer than " + std::to_string(static_cast<int>(kMaxDuration)) +
                   " seconds";
        return false;
    }
    return true;
}

bool VideoFile::OpenDecoder(std::string* problem) {
    Context& c = *context_;
    const AVCodecParameters* parameters = c.format->streams[c.stream]->codecpar;
    const AVCodec* decoder = c.ff->avcodec_find_decoder(parameters->codec_id);
    c.codec = decoder ? c.ff->avcodec_alloc_context3(decoder) : nullptr;
    c.packet = c.ff->av_packet_alloc();
    c.picture = c.ff->av_frame_alloc();
    // Checked together after all the allocations; whichever of them succeeded is freed by Context.
    if (!decoder || !c.codec || !c.packet || !c.picture) {
        *problem = "no decoder for the video";
        return false;
    }
    int result = c.ff->avcodec_parameters_to_context(c.codec, parameters);
    if (result >= 0) {
        // Lets the decoder interpret packet timestamps, which are in the stream's ticks.
        c.codec->pkt_timebase = c.timeBase;
        // The worker is the one thread per video; decoder threads would only add more.
        c.codec->thread_count = 1;
        // The coded data can declare a bigger picture than the container did, so the decoder gets
        // the limit as well.
        c.codec->max_pixels = kMaxPixels;
        AVDictionary* options = nullptr;
        c.ff->av_dict_set(&options, "codec_whitelist", "h264,vp8,vp9", 0);
        result = c.ff->avcodec_open2(c.codec, decoder, &options);
        c.ff->av_dict_free(&options);
    }
    if (result < 0) {
        *problem = "the decoder cannot be opened (" + FfmpegError(*c.ff, result) + ")";
        return false;
    }
    return true;
}

VideoFile::Read VideoFile::NextFrame(VideoFrame& frame, std::string* problem) {
    Context& c = *context_;
    for (;;) {
        Read received = ReceiveFrame(frame, problem);
        // End before the flush only means the decoder is hungry, so it stays inside the loop;
        // callers see End only when the decoder is drained.
        if (received != Read::End || c.flushed) return received;
        // The decoder wants more data.
        int result = c.ff->av_read_frame(c.format, c.packet);
        if (result < 0) {
            // End of data, or data cut short: flush out what the decoder still holds.
            c.ff->avcodec_send_packet(c.codec, nullptr);
            c.flushed = true;
            continue;
        }
        if (c.packet->stream_index != c.stream) {
            c.ff->av_packet_unref(c.packet);
            continue;
        }
        result = c.ff->avcodec_send_packet(c.codec, c.packet);
        // The decoder keeps its own reference to what it needs, so ours is dropped before any of
        // the branches below can leave.
        c.ff->av_packet_unref(c.packet);
        if (result == AVERROR_INVALIDDATA) {
            // With the limit at 32, a run of 31 bad packets is skipped and the next one gives up.
            if (++c.badPackets < kMaxBadPacketsInARow) continue;
            *problem = "the video data is damaged";
            return Read::Failed;
        }
        if (result < 0 && result != AVERROR(EAGAIN)) {
            *problem = "decoding failed (" + FfmpegError(*c.ff, result) + ")";
            return Read::Failed;
        }
        // An accepted packet ends the run, so scattered damage does not add up over a long file.
        c.badPackets = 0;
    }
}

// Frame when a picture came out; End when the decoder needs input (or is drained).
VideoFile::Read VideoFile::ReceiveFrame(VideoFrame& frame, std::string* problem) {
    Context& c = *context_;
    int result = c.ff->avcodec_receive_frame(c.codec, c.picture);
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return Read::End;
    if (result == AVERROR_INVALIDDATA) {
        // Tries again for a later picture. Each retry raises badPackets, so the recursion stays
        // below 32 levels.
        if (++c.badPackets < kMaxBadPacketsInARow) return ReceiveFrame(frame, problem);
        *problem = "the video data is damaged";
        return Read::Failed;
    }
    if (result < 0) {
        *problem = "decoding failed (" + FfmpegError(*c.ff, result) + ")";
        return Read::Failed;
    }
    bool converted = ConvertFrame(frame, problem);
    // Done whether or not the conversion worked, and only after it, since ConvertFrame reads the
    // picture's planes.
    c.ff->av_frame_unref(c.picture);
    return converted ? Read::Frame : Read::Failed;
}

bool VideoFile::ConvertFrame(VideoFrame& frame, std::string* problem) {
    Context& c = *context_;
    const AVFrame& picture = *c.picture;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide ||
        picture.height > kMaxSide ||
        static_cast<long long>(picture.width) * picture.height > kMaxPixels) {
        *problem = "a decoded picture of " + std::to_string(picture.width) + "x" +
                   std::to_string(picture.height) + " is beyond the player's size";
        return false;
    }
    // A stream that changes size mid-way is scaled to the size it declared.
    c.scaler = c.ff->sws_getCachedContext(
        c.scaler, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format), width_,
        height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // sws_getCachedContext reuses the scaler while sizes and formats stay the same and frees the
    // old one otherwise, so c.scaler must take its result even when that is null.
    if (!c.scaler) {
        *problem = "the picture format cannot be converted";
        return false;
    }
    // Four bytes a pixel, so 1280x720 takes 3,686,400 bytes. A buffer already that size is reused
    // without allocating.
    frame.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // RGBA is packed, so only the first plane and stride are used.
    std::uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 4, 0, 0, 0};
    if (c.ff->sws_scale(c.scaler, picture.data, picture.linesize, 0, picture.height, planes,
                        strides) <= 0) {
        *problem = "the picture cannot be converted";
        return false;
    }
    std::int64_t stamp = picture.best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) stamp = picture.pts;
    // With ticks of 1/90000 s and a start of 5000, stamp 95000 gives 90000 ticks, or 1.0 s.
    // Without any stamp the time already in the caller's frame stays.
    double seconds = stamp == AV_NOPTS_VALUE
                         ? frame.time
                         : static_cast<double>(stamp - c.startTime) * av_q2d(c.timeBase);
    // Stamps before the stream's start would be negative and are shown at 0.
    frame.time = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    return true;
}

bool VideoFile::Seek(double seconds, std::string* problem) {
    Context& c = *context_;
    seconds = std::clamp(seconds, 0.0, duration_);
    // Turns seconds into ticks on the stream's own clock: 2.5 s at 1/1000 s a tick is about 2500
    // past the start. Seeking backward lands on a keyframe at or before it, from which decoding
    // can begin.
    auto target = c.startTime + static_cast<std::int64_t>(seconds / av_q2d(c.timeBase));
    int result = c.ff->av_seek_frame(c.format, c.stream, target, AVSEEK_FLAG_BACKWARD);
    if (result < 0) {
        *problem = "the video cannot seek (" + FfmpegError(*c.ff, result) + ")";
        return false;
    }
    // Drops pictures from the old position and ends draining; without this and the cleared flag, a
    // seek after the end would bring no frames.
    c.ff->avcodec_flush_buffers(c.codec);
    c.flushed = false;
    c.badPackets = 0;
    return true;
}

}  // namespace platform
