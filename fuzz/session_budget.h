// A time budget for one fuzzing session. Feedback loops of long lists through a
// costly handler are finite but can run for minutes (a geometric mean over 256
// rows of 32767 elements, repeated down to the host's depth limit, takes about
// a minute in an optimised build). Once the budget is spent the host's outlets
// go silent, which ends any cascade after the handler running now, and the
// harness takes no further step. The fuzzer's own timeout then means a hang.
#pragma once

#include <chrono>

#include "embedded_host.h"

class SessionBudget {
public:
    using Clock = std::chrono::steady_clock;

    SessionBudget(lyr::host::Host& host, Clock::duration budget) : host_(host), deadline_(Clock::now() + budget) {
        host.set_listener(on_event, this);
    }

    // True once the budget is spent; the first such check silences the outlets.
    bool spent() {
        if (!spent_ && Clock::now() > deadline_) {
            spent_ = true;
            host_.stop_outlets();
        }
        return spent_;
    }

private:
    static void on_event(void* context, const lyr::host::Event&) { static_cast<SessionBudget*>(context)->spent(); }

    lyr::host::Host& host_;
    Clock::time_point deadline_;
    bool spent_ = false;
};
