#pragma once
// Stands in for the system's programs while it lives: every program the services would start
// is recorded instead, and answers as the test says (exit code, or not installed).

#include <set>
#include <string>
#include <vector>

#include "platform/services/ProcessLauncher.h"

namespace support {

class SpawnRecorder {
public:
    struct Call {
        std::vector<std::string> arguments;
        platform::ProcessWait wait;
    };

    SpawnRecorder() {
        platform::ProcessLauncher::SetSpawner(
            [this](const std::vector<std::string>& arguments, platform::ProcessWait wait) {
                calls.push_back({arguments, wait});
                return Answer(arguments.front());
            });
    }
    ~SpawnRecorder() { platform::ProcessLauncher::Reset(); }
    SpawnRecorder(const SpawnRecorder&) = delete;
    SpawnRecorder& operator=(const SpawnRecorder&) = delete;

    std::vector<std::vector<std::string>> Commands() const {
        std::vector<std::vector<std::string>> commands;
        for (const Call& call : calls) commands.push_back(call.arguments);
        return commands;
    }

    std::vector<Call> calls;
    std::set<std::string> notInstalled;  // programs that are not on PATH
    int exitCode = 0;                    // what the installed ones exit with

private:
    platform::ProcessResult Answer(const std::string& program) const {
        platform::ProcessResult result;
        if (notInstalled.contains(program)) {
            result.notFound = true;
            result.problem = "No such file or directory";
            return result;
        }
        result.started = true;
        result.exitCode = exitCode;
        return result;
    }
};

}  // namespace support
