/*
 * Opens FFmpeg's shared libraries at run time and fills a table of function pointers from them.
 * Get asks the shared RuntimeLibrary object for the table; Load, given to that object as its
 * loader, opens the files in order, binds the symbols and returns either a complete table or null
 * with a reason. UseFiles changes the file list that the same object works from, and LoadError
 * reads its stored reason.
 */
#include "platform/services/FfmpegLibrary.h"

#include <memory>

#include "platform/core/LibrarySymbols.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimeLibrary.h"

namespace platform {
namespace {

// Every entry of the table; `libraries.Missing()` names the first one the libraries lack.
void BindAll(LibrarySymbols& libraries, FfmpegApi& api) {
    libraries.Bind("av_strerror", api.av_strerror);
    libraries.Bind("av_log_set_level", api.av_log_set_level);
    libraries.Bind("av_malloc", api.av_malloc);
    libraries.Bind("av_free", api.av_free);
    libraries.Bind("av_freep", api.av_freep);
    libraries.Bind("av_dict_set", api.av_dict_set);
    libraries.Bind("av_dict_free", api.av_dict_free);
    libraries.Bind("av_frame_alloc", api.av_frame_alloc);
    libraries.Bind("av_frame_free", api.av_frame_free);
    libraries.Bind("av_frame_unref", api.av_frame_unref);
    libraries.Bind("av_packet_alloc", api.av_packet_alloc);
    libraries.Bind("av_packet_free", api.av_packet_free);
    libraries.Bind("av_packet_unref", api.av_packet_unref);
    libraries.Bind("avcodec_free_context", api.avcodec_free_context);
    libraries.Bind("avcodec_get_name", api.avcodec_get_name);
    libraries.Bind("avcodec_find_decoder", api.avcodec_find_decoder);
    libraries.Bind("avcodec_alloc_context3", api.avcodec_alloc_context3);
    libraries.Bind("avcodec_parameters_to_context", api.avcodec_parameters_to_context);
    libraries.Bind("avcodec_open2", api.avcodec_open2);
    libraries.Bind("avcodec_send_packet", api.avcodec_send_packet);
    libraries.Bind("avcodec_receive_frame", api.avcodec_receive_frame);
    libraries.Bind("avcodec_flush_buffers", api.avcodec_flush_buffers);
    libraries.Bind("avformat_alloc_context", api.avformat_alloc_context);
    libraries.Bind("avformat_open_input", api.avformat_open_input);
    libraries.Bind("avformat_close_input", api.avformat_close_input);
    libraries.Bind("av_find_input_format", api.av_find_input_format);
    libraries.Bind("av_find_best_stream", api.av_find_best_stream);
    libraries.Bind("av_read_frame", api.av_read_frame);
    libraries.Bind("av_seek_frame", api.av_seek_frame);
    libraries.Bind("avio_alloc_context", api.avio_alloc_context);
    libraries.Bind("avio_context_free", api.avio_context_free);
    libraries.Bind("sws_getCachedContext", api.sws_getCachedContext);
    libraries.Bind("sws_freeContext", api.sws_freeContext);
    libraries.Bind("sws_scale", api.sws_scale);
}

// What opened stays open even when a later file fails (LibrarySymbols never closes).
std::unique_ptr<FfmpegApi> Load(const std::vector<std::string>& files, std::string& error) {
    LibrarySymbols libraries;
    for (const std::string& file : files) {
        // Stops at the first file that does not open, with `error` as Open left it; the order of
        // `files` therefore matters.
        if (!libraries.Open(file, error)) return nullptr;
    }
    auto api = std::make_unique<FfmpegApi>();
    BindAll(libraries, *api);
    // A partly filled table is discarded, so callers of Get need not check single entries for
    // null.
    if (!libraries.Missing().empty()) {
        error = "FFmpeg's libraries have no " + libraries.Missing();
        return nullptr;
    }
    // Must follow the check above, since it calls through the table itself. The level is global to
    // the loaded libavutil, so it covers the other FFmpeg libraries as well.
    api->av_log_set_level(AV_LOG_QUIET);
    return api;
}

RuntimeLibrary<FfmpegApi, std::vector<std::string>>& Library() {
    // A function-local static: it is built on first use, and the language makes that safe when
    // several threads arrive together.
    static RuntimeLibrary<FfmpegApi, std::vector<std::string>> library(
        FfmpegLibrary::DefaultFiles(), Load);
    return library;
}

}  // namespace

// The major numbers come from the headers compiled against, because struct layouts may change
// between majors. With LIBAVUTIL_VERSION_MAJOR at 58 the first name is "libavutil.so.58".
std::vector<std::string> FfmpegLibrary::DefaultFiles() {
    // In dependency order, so each finds the ones below it already loaded.
    return {"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
            "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
            "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};
}

const FfmpegApi* FfmpegLibrary::Get() {
    std::string reason;
    const FfmpegApi* api = Library().Get(&reason);
    // Logged for each call that ends without a table; the caller has to handle the null.
    if (!api) Log::Error("FFmpeg could not be loaded (" + reason + "); videos do not play");
    return api;
}

std::string FfmpegLibrary::LoadError() {
    return Library().LoadError();
}

// Opens nothing itself. Pointers obtained from Get earlier must no longer be in use, since the
// table they point to is replaced.
void FfmpegLibrary::UseFiles(std::vector<std::string> files) {
    Library().Use(std::move(files));
}

}  // namespace platform
