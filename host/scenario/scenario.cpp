// Which commands run frames, said once for the check, the player and what comes before
// the first frame.
#include "scenario.h"

#include "host/core/base/overloaded.h"

namespace scenario {

bool takes_frames(const Command& command) {
    return std::visit(overloaded{
                          [](const PanelFile&) { return false; },
                          [](const ChooseGlider&) { return false; },
                          [](const FlightSetting&) { return false; },
                          [](const SetClock&) { return false; },
                          [](const SetToken&) { return false; },
                          [](const Failure&) { return false; },
                          [](const Click&) { return true; },
                          [](const Press&) { return false; },
                          [](const Drag&) { return false; },
                          [](const Release&) { return false; },
                          [](const Reinstall&) { return false; },
                          [](const Snapshot&) { return false; },
                          [](const RunFor&) { return true; },
                          [](const RunTo&) { return true; },
                      },
                      command);
}

}  // namespace scenario
