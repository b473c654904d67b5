// Active failures and the action a failure list asks for.
#include "failures.h"

void FailureSet::set(uint32_t key, bool is_active) {
    if (is_active)
        keys_.insert(key);
    else
        keys_.erase(key);
}

uint32_t FailureSet::action_for(const FAILURE_RECORD* list) const {
    if (keys_.empty()) return FAIL_ACTION_NONE;  // as in almost every frame
    for (int i = 0; list != nullptr && i < 256 && list[i].key != 0; ++i)
        if (keys_.count(list[i].key) != 0) return list[i].action;
    return FAIL_ACTION_NONE;
}
