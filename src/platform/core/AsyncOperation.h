#pragma once
// A background scene load in progress.
//
// The scene is built, inert, at the end of the frame after the request; progress then holds at
// 0.9 until allowSceneActivation is true, and the switch happens at the end of a following
// frame, after which isDone is true and progress 1. Routines can await it (it has IsDone()).

#include <string>

namespace platform {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class World;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool allowSceneActivation_ = true;
    bool done_ = false;
    bool built_ = false;
};

}  // namespace platform
