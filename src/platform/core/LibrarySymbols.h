#pragma once
// Shared libraries opened with dlopen and the functions looked up in them by name, for the
// loaders that open a library on first use instead of linking it. What opens is never closed:
// closing a library that has run its initialisers would leave what they allocated owned by
// nothing, and the tables made from it must stay valid to the end of the process.

#include <string>
#include <vector>

namespace platform {

class LibrarySymbols {
public:
    // Opens `file` (RTLD_NOW | RTLD_LOCAL) and adds it to the libraries Bind searches. False
    // with the reason in `error` when it cannot be opened.
    bool Open(const std::string& file, std::string& error);

    // Sets `function` to the first opened library's `name`, or to null when none has it.
    template <typename Function>
    void Bind(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Find(name));
    }
    // The first name Bind did not find; empty when every one was found.
    const std::string& Missing() const { return missing_; }

private:
    void* Find(const char* name);

    std::vector<void*> handles_;
    std::string missing_;
};

}  // namespace platform
