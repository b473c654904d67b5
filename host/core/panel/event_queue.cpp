// Performing queued events.
#include "event_queue.h"

void EventQueue::deliver(SimulatorVariables& sim) {
    if (pending_.empty()) return;  // as after nearly every call into a module
    // An event's effect may not call back into a module, but take the queue first anyway.
    std::vector<SentEvent> events;
    events.swap(pending_);
    for (SentEvent& event : events) {
        sim.perform(event.event_id, event.value);
        sent_.push_back(std::move(event));
    }
}
