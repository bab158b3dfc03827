#pragma once
// Held by a routine across its wait for a request: when the routine is stopped while the
// request is in flight (its component destroyed, the engine reset), the request is aborted
// rather than left running on its behalf until the time-outs end it.

#include "platform/net/HttpRequest.h"

namespace platform {

class AbortUnlessDone {
public:
    explicit AbortUnlessDone(HttpRequest& request) : request_(request) {}
    ~AbortUnlessDone() {
        if (!request_.IsDone()) request_.Abort();
    }
    AbortUnlessDone(const AbortUnlessDone&) = delete;
    AbortUnlessDone& operator=(const AbortUnlessDone&) = delete;

private:
    HttpRequest& request_;
};

}  // namespace platform
