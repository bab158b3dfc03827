/*
 * Turns RGB frames into an encoded video file. The calls go in a fixed order: Open once, Write for
 * each frame, then Finish. Open sets up the container, the encoder and the colour converter before
 * it writes the header. Write converts into one reused frame and passes it to Encode, which moves
 * finished packets into the container; Finish uses the same route to flush what the encoder still
 * holds. Failures go through Fail, which stores the message, and whatever was allocated by then
 * stays until Close runs, at the latest in the destructor.
 */
#include "kit_demo/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cassert>

namespace kitdemo {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The caller owns the result and must free it with av_dict_free. Keys and values are copied in; an
// empty list gives a null pointer, which FFmpeg takes as an empty dictionary.
AVDictionary* Options(const std::vector<std::pair<const char*, const char*>>& pairs) {
    AVDictionary* options = nullptr;
    for (const auto& [key, value] : pairs) av_dict_set(&options, key, value, 0);
    return options;
}

// The first option the library did not take, or an empty string.
std::string Unused(AVDictionary* options) {
    const AVDictionaryEntry* left = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX);
    // Returned as a std::string because the key belongs to the dictionary, which the callers free
    // right afterwards.
    return left ? left->key : "";
}

}  // namespace

VideoWriter::VideoWriter(VideoSettings settings) : settings_(std::move(settings)) {}

// Releases everything but writes no trailer, so a file is complete only after Finish has
// succeeded.
VideoWriter::~VideoWriter() {
    Close();
}

bool VideoWriter::Open(const std::filesystem::path& path) {
    assert(!format_ && "VideoWriter::Open called twice");
    const std::string name = path.string();
    int code = avformat_alloc_output_context2(&format_, nullptr, settings_.muxer, name.c_str());
    if (code < 0) return Fail("no muxer " + std::string(settings_.muxer), code);
    // No library versions, dates or random ids in the file.
    format_->flags |= AVFMT_FLAG_BITEXACT;
    // The encoder comes before the header because the header is written from the stream's
    // parameters. It also comes before avio_open, so a missing encoder or a bad encoder option
    // leaves an existing file at this path untouched.
    if (!OpenEncoder()) return false;
    code = avio_open(&format_->pb, name.c_str(), AVIO_FLAG_WRITE);
    if (code < 0) return Fail("cannot open " + name, code);
    AVDictionary* options = Options(settings_.muxerOptions);
    // Takes the options it knows out of the dictionary and leaves the others, which is how a
    // misspelled name is caught below. It may also replace the stream's time base.
    code = avformat_write_header(format_, &options);
    const std::string unused = Unused(options);
    av_dict_free(&options);
    if (code < 0) return Fail("cannot write the header of " + name, code);
    if (!unused.empty()) return Fail("the muxer has no option " + unused);
    headerWritten_ = true;
    return true;
}

bool VideoWriter::OpenEncoder() {
    const AVCodec* codec = avcodec_find_encoder_by_name(settings_.encoder);
    if (!codec) return Fail("no encoder " + std::string(settings_.encoder));
    // The stream belongs to format_ and is freed with it.
    stream_ = avformat_new_stream(format_, nullptr);
    codec_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!stream_ || !codec_ || !frame_ || !packet_) return Fail("out of memory");
    codec_->width = settings_.width;
    codec_->height = settings_.height;
    // One tick is one frame, so timestamps are plain frame numbers: at 30 fps, frame 30 is at one
    // second.
    codec_->time_base = {1, settings_.fps};
    codec_->framerate = {settings_.fps, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->color_range = AVCOL_RANGE_MPEG;
    codec_->colorspace = AVCOL_SPC_SMPTE170M;  // the BT.601 matrix swscale converts with
    // A key frame at least once a second, with the same value as the minimum distance between
    // them.
    codec_->gop_size = settings_.fps;
    codec_->keyint_min = settings_.fps;
    codec_->max_b_frames = 2;
    codec_->thread_count = 1;  // several threads split the work differently from run to run
    codec_->bit_rate = settings_.bitRate;
    codec_->flags |= AV_CODEC_FLAG_BITEXACT;
    // Some containers keep the codec's headers once in the file header instead of in the packets.
    // The encoder has to be told before it is opened.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = Options(settings_.encoderOptions);
    const int code = avcodec_open2(codec_, codec, &options);
    const std::string unused = Unused(options);
    av_dict_free(&options);
    if (code < 0) return Fail("cannot open the encoder " + std::string(settings_.encoder), code);
    if (!unused.empty()) return Fail("the encoder has no option " + unused);
    // Has to follow avcodec_open2, which fills in values such as the codec headers that the
    // container needs.
    if (avcodec_parameters_from_context(stream_->codecpar, codec_) < 0)
        return Fail("cannot copy the encoder's parameters");
    stream_->time_base = codec_->time_base;
    // av_frame_get_buffer works out the plane sizes from these three fields, so they are set
    // first.
    frame_->format = codec_->pix_fmt;
    frame_->width = codec_->width;
    frame_->height = codec_->height;
    if (av_frame_get_buffer(frame_, 0) < 0) return Fail("out of memory");
    // Source and target have the same size; just the pixel format changes.
    scaler_ =
        sws_getContext(settings_.width, settings_.height, AV_PIX_FMT_RGB24, settings_.width,
                       settings_.height, AV_PIX_FMT_YUV420P,
                       SWS_BICUBIC | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!scaler_) return Fail("no RGB to YUV converter");
    return true;
}

bool VideoWriter::Write(const std::vector<std::uint8_t>& rgb) {
    assert(headerWritten_ && "VideoWriter::Write before a successful Open");
    assert(rgb.size() == static_cast<std::size_t>(settings_.width) *
                             static_cast<std::size_t>(settings_.height) * 3 &&
           "a frame of the wrong size");
    // The encoder may still hold a reference to the previous picture, for instance while it waits
    // to code B-frames. This gives the frame a new buffer in that case, so the conversion below
    // can't overwrite pixels still in use.
    if (av_frame_make_writable(frame_) < 0) return Fail("out of memory");
    const std::uint8_t* source[] = {rgb.data()};
    const int stride[] = {settings_.width * 3};
    sws_scale(scaler_, source, stride, 0, settings_.height, frame_->data, frame_->linesize);
    frame_->pts = nextPts_++;
    return Encode(frame_);
}

bool VideoWriter::Finish() {
    assert(headerWritten_ && "VideoWriter::Finish before a successful Open");
    // The delayed packets must reach the container before the trailer, which closes it off.
    if (!Encode(nullptr)) return false;
    const int code = av_write_trailer(format_);
    if (code < 0) return Fail("cannot finish the file", code);
    Close();
    return true;
}

// Sends a frame (nullptr: the end, which drains the encoder) and writes every packet it gives.
bool VideoWriter::Encode(const AVFrame* frame) {
    // Because the loop below reads until the encoder asks for more input, it is ready to accept
    // the next frame on each call.
    int code = avcodec_send_frame(codec_, frame);
    if (code < 0) return Fail("the encoder refused a frame", code);
    for (;;) {
        code = avcodec_receive_packet(codec_, packet_);
        // EAGAIN means that it needs another frame first, which is normal for early frames held
        // back for B-frames; EOF ends the drain that Finish starts.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return Fail("the encoder failed", code);
        // Every frame lasts one tick; without it the container leaves the last one out of the
        // duration.
        if (packet_->duration == 0) packet_->duration = 1;
        // Converts from frame ticks to the time base the muxer settled on, so the duration must
        // already be set. With a base of 1/1000 and 30 fps, timestamp 3 becomes 100.
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // Takes over the packet's data and leaves packet_ blank, even on failure, so it can be
        // reused without an unref.
        code = av_interleaved_write_frame(format_, packet_);
        if (code < 0) return Fail("cannot write a packet", code);
    }
}

// Always returns false so that callers can report and leave in one statement. FFmpeg's text is
// appended just for negative codes; the default 0 leaves the message as given.
bool VideoWriter::Fail(const std::string& what, int code) {
    error_ = code < 0 ? what + ": " + AvError(code) : what;
    return false;
}

// Works after a partly failed Open and when called twice, because the free functions accept null
// and each pointer is null afterwards.
void VideoWriter::Close() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    if (format_) {
        // avformat_free_context doesn't close the output file, so that has to happen first, while
        // pb can still be reached.
        if (format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
        format_ = nullptr;
    }
    stream_ = nullptr;
    headerWritten_ = false;
}

}  // namespace kitdemo
