/*
 * Opens shared libraries and resolves names across them in opening order, so an earlier library
 * wins when several export the same name.
 */
#include "platform/core/LibrarySymbols.h"

#include <dlfcn.h>

namespace platform {

bool LibrarySymbols::Open(const std::string& file, std::string& error) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : file + ": dlopen failed";
        return false;
    }
    handles_.push_back(handle);
    return true;
}

void* LibrarySymbols::Find(const char* name) {
    for (void* handle : handles_) {
        if (void* symbol = dlsym(handle, name)) return symbol;
    }
    // Later misses leave the first one in place for Missing().
    if (missing_.empty()) missing_ = name;
    return nullptr;
}

}  // namespace platform
