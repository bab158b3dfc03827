#include "platform/services/FfmpegLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct LibraryState {
    std::mutex mutex;
    std::vector<std::string> files = FfmpegLibrary::DefaultFiles();
    std::unique_ptr<FfmpegApi> api;
    // Tables replaced by UseFiles stay, so a pointer handed out earlier never dangles.
    std::vector<std::unique_ptr<FfmpegApi>> retired;
    std::string error;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

class Binder {
public:
    explicit Binder(const std::vector<void*>& handles) : handles_(handles) {}

    template <typename Function>
    void operator()(const char* name, Function& function) {
        for (void* handle : handles_) {
            if (void* symbol = dlsym(handle, name)) {
                function = reinterpret_cast<Function>(symbol);
                return;
            }
        }
        if (missing_.empty()) missing_ = name;
    }
    const std::string& Missing() const { return missing_; }

private:
    const std::vector<void*>& handles_;
    std::string missing_;
};

// Every entry of the table, or the name of the first one the libraries lack.
std::string BindAll(const std::vector<void*>& handles, FfmpegApi& api) {
    Binder bind(handles);
    bind("av_strerror", api.av_strerror);
    bind("av_log_set_level", api.av_log_set_level);
    bind("av_malloc", api.av_malloc);
    bind("av_free", api.av_free);
    bind("av_freep", api.av_freep);
    bind("av_dict_set", api.av_dict_set);
    bind("av_dict_free", api.av_dict_free);
    bind("av_frame_alloc", api.av_frame_alloc);
    bind("av_frame_free", api.av_frame_free);
    bind("av_frame_unref", api.av_frame_unref);
    bind("av_packet_alloc", api.av_packet_alloc);
    bind("av_packet_free", api.av_packet_free);
    bind("av_packet_unref", api.av_packet_unref);
    bind("avcodec_free_context", api.avcodec_free_context);
    bind("avcodec_get_name", api.avcodec_get_name);
    bind("avcodec_find_decoder", api.avcodec_find_decoder);
    bind("avcodec_alloc_context3", api.avcodec_alloc_context3);
    bind("avcodec_parameters_to_context", api.avcodec_parameters_to_context);
    bind("avcodec_open2", api.avcodec_open2);
    bind("avcodec_send_packet", api.avcodec_send_packet);
    bind("avcodec_receive_frame", api.avcodec_receive_frame);
    bind("avcodec_flush_buffers", api.avcodec_flush_buffers);
    bind("avformat_alloc_context", api.avformat_alloc_context);
    bind("avformat_open_input", api.avformat_open_input);
    bind("avformat_close_input", api.avformat_close_input);
    bind("av_find_input_format", api.av_find_input_format);
    bind("av_find_best_stream", api.av_find_best_stream);
    bind("av_read_frame", api.av_read_frame);
    bind("av_seek_frame", api.av_seek_frame);
    bind("avio_alloc_context", api.avio_alloc_context);
    bind("avio_context_free", api.avio_context_free);
    bind("sws_getCachedContext", api.sws_getCachedContext);
    bind("sws_freeContext", api.sws_freeContext);
    bind("sws_scale", api.sws_scale);
    return bind.Missing();
}

// What opened stays open even when a later file fails: closing a library that has run its
// initialisers would leave what they allocated owned by nothing.
std::unique_ptr<FfmpegApi> Load(const std::vector<std::string>& files, std::string& error) {
    std::vector<void*> handles;
    for (const std::string& file : files) {
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            error = reason ? reason : file + ": dlopen failed";
            return nullptr;
        }
        handles.push_back(handle);
    }
    auto api = std::make_unique<FfmpegApi>();
    if (std::string missing = BindAll(handles, *api); !missing.empty()) {
        error = "FFmpeg's libraries have no " + missing;
        return nullptr;
    }
    api->av_log_set_level(AV_LOG_QUIET);
    return api;
}

}  // namespace

std::vector<std::string> FfmpegLibrary::DefaultFiles() {
    // In dependency order, so each finds the ones below it already loaded.
    return {"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
            "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
            "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};
}

const FfmpegApi* FfmpegLibrary::Get() {
    LibraryState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.api) {
        state.api = Load(state.files, state.error);
        if (!state.api) {
            Log::Error("FFmpeg could not be loaded (" + state.error + "); videos do not play");
            return nullptr;
        }
        state.error.clear();
    }
    return state.api.get();
}

std::string FfmpegLibrary::LoadError() {
    LibraryState& state = State();
    std::lock_guard lock(state.mutex);
    return state.error;
}

void FfmpegLibrary::UseFiles(std::vector<std::string> files) {
    LibraryState& state = State();
    std::lock_guard lock(state.mutex);
    state.files = std::move(files);
    if (state.api) state.retired.push_back(std::move(state.api));
    state.error.clear();
}

}  // namespace platform
