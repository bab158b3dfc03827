#pragma once
// The state behind a library opened at run time: which files the next attempt opens, the
// loaded table of functions, and why the last attempt failed. Each loader keeps one as a
// function-local static and supplies how its table is loaded from its files.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <typename Api, typename Files = std::string>
class RuntimeLibrary {
public:
    // Makes the table from `files`, or returns null with the reason in `error`.
    using Loader = std::unique_ptr<Api> (*)(const Files& files, std::string& error);

    RuntimeLibrary(Files files, Loader load) : files_(std::move(files)), load_(load) {}

    // The loaded table, loading it on the first call. Null when that fails: the reason is kept
    // for LoadError() (and copied to `reason` when given), and a later call tries again.
    const Api* Get(std::string* reason = nullptr) {
        std::lock_guard lock(mutex_);
        if (!api_) {
            api_ = load_(files_, error_);
            if (!api_) {
                if (reason) *reason = error_;
                return nullptr;
            }
            error_.clear();
        }
        return api_.get();
    }

    std::string LoadError() {
        std::lock_guard lock(mutex_);
        return error_;
    }

    // Which files the next attempt opens, replacing a table already loaded.
    void Use(Files files) {
        std::lock_guard lock(mutex_);
        files_ = std::move(files);
        if (api_) retired_.push_back(std::move(api_));
        error_.clear();
    }

private:
    std::mutex mutex_;
    Files files_;
    Loader load_;
    std::unique_ptr<Api> api_;
    // Tables replaced by Use stay, so a pointer handed out earlier never dangles.
    std::vector<std::unique_ptr<Api>> retired_;
    std::string error_;
};

}  // namespace platform
