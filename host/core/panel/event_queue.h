// The simulator events the gauges send: queued while a module is being called and
// performed once the outermost call has returned, in the order sent, then kept as sent
// until the host clears them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/base/simulator_variables.h"

struct SentEvent {
    uint32_t event_id;
    uint32_t value;
    int64_t time_ms;
    std::string gauge_name;
};

class EventQueue {
public:
    void queue(SentEvent event) { pending_.push_back(std::move(event)); }
    // Performs the queued events in order and keeps them as sent.
    void deliver(SimulatorVariables& sim);

    const std::vector<SentEvent>& sent() const { return sent_; }
    void clear_sent() { sent_.clear(); }

private:
    std::vector<SentEvent> pending_;
    std::vector<SentEvent> sent_;
};
