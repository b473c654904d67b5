// The simulator failures that are active, and what an element's failure list makes of
// them: the action of the first entry whose failure is active.
#pragma once

#include <cstdint>
#include <set>

#include "frame/gauge_frame.h"

class FailureSet {
public:
    void set(uint32_t key, bool active);
    bool active(uint32_t key) const { return keys_.count(key) != 0; }
    const std::set<uint32_t>& keys() const { return keys_; }

    // FAIL_ACTION_NONE for a null list or one without an active failure. A list ends
    // with a zero key; at most 256 entries are read of one that does not.
    uint32_t action_for(const FAILURE_RECORD* list) const;

private:
    std::set<uint32_t> keys_;
};
