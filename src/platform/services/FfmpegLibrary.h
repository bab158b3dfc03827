#pragma once
// FFmpeg's libraries, opened with dlopen the first time a video is opened instead of being
// linked: with their codecs' own libraries they are well over a hundred shared objects, which
// took most of the time a run spent starting, and most runs never play a video.
//
// FFmpeg's headers are used at build time for types, constants and inline helpers (av_q2d);
// every function the player calls goes through the table below, named as FFmpeg names it. The
// libraries are never closed again, so a loaded table stays valid to the end of the process.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <vector>

namespace platform {

struct FfmpegApi {
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_malloc) av_malloc = nullptr;
    decltype(&::av_free) av_free = nullptr;
    decltype(&::av_freep) av_freep = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_get_name) avcodec_get_name = nullptr;
    decltype(&::avcodec_find_decoder) avcodec_find_decoder = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    decltype(&::avformat_alloc_context) avformat_alloc_context = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::av_find_input_format) av_find_input_format = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_seek_frame) av_seek_frame = nullptr;
    decltype(&::avio_alloc_context) avio_alloc_context = nullptr;
    decltype(&::avio_context_free) avio_context_free = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
};

class FfmpegLibrary {
public:
    // The files of the FFmpeg the program was built against, by their major versions.
    static std::vector<std::string> DefaultFiles();

    // The loaded table, opening the libraries (and silencing FFmpeg's own log, which would
    // write to stderr from any thread) on the first call. Null when they cannot be loaded: the
    // reason is logged once per attempt and kept in LoadError(), and a later call tries again.
    // Thread-safe: the players' workers open videos.
    static const FfmpegApi* Get();
    static std::string LoadError();
    // Which files the next attempt opens, replacing a table already loaded: lets a test run the
    // engine without FFmpeg. Only while no video is open.
    static void UseFiles(std::vector<std::string> files);
};

}  // namespace platform
