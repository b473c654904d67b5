// The panel operations modules called, kept while the panel records them, for tests that
// check the order of a gauge's calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PanelCall {
    std::string operation;
    std::string gauge_name;
    uintptr_t args[3];
};

class CallRecorder {
public:
    void record(PanelCall call) { calls_.push_back(std::move(call)); }
    const std::vector<PanelCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<PanelCall> calls_;
};
