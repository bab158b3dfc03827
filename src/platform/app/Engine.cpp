#include "platform/app/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/Storage.h"
#include "platform/net/HttpClient.h"

namespace platform {
namespace {
std::shared_ptr<LogSink>& FileSink() {
    static std::shared_ptr<LogSink> sink;
    return sink;
}
}  // namespace

bool Engine::Start(const RunOptions& options) {
    if (options.dataDir) Storage::SetDataPath(*options.dataDir);
    std::string folder = Storage::DataPath();
    if (!Storage::CreateDirectory(folder)) {
        Log::Error("The data folder '" + folder + "' cannot be created");
        return false;
    }
    if (!FileSink()) {
        FileSink() = MakeFileLogSink(folder + "/cellblock.log");
        if (FileSink()) Log::AddSink(FileSink());
    }
    if (options.seed) Random::InitState(*options.seed);
    Log::Info("Data folder: " + folder);
    return true;
}

void Engine::Stop() {
    HttpClient::Shutdown();
    World::Instance().Reset();
    if (FileSink()) {
        Log::RemoveSink(FileSink());
        FileSink().reset();
    }
}

}  // namespace platform
