// The host's panel: the gauges it runs and the stages of their lives, called as each
// gauge's header version asks (the seven routines, or the version-800 gauge callback),
// every call into a module on the caller's thread, one at a time. Its other concerns
// live beside it: the mouse, the failures, the events the gauges send, the recording of
// panel calls. Time is the caller's: a frame runs at the clock's time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "call_recording.h"
#include "event_queue.h"
#include "gauge_instance.h"
#include "host/core/base/sim_clock.h"
#include "host/core/base/simulator_variables.h"
#include "host/core/elements/failures.h"
#include "mouse_delivery.h"
#include "panel_operations.h"

class Panel : private PanelOperationsHost, private MouseFunctionCaller {
public:
    Panel(SimulatorVariables& sim, const SimClock& clock);
    ~Panel() override;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // Loads a module, hands it the panel operations and runs query, install and
    // initialize. Throws HostError naming the module when it can't.
    GaugeInstance& load_gauge(const std::string& module_path);
    // Kills the gauge and unloads its module.
    void unload_gauge(GaugeInstance& gauge);
    std::vector<std::unique_ptr<GaugeInstance>>& gauges() { return gauges_; }
    const std::vector<std::unique_ptr<GaugeInstance>>& gauges() const { return gauges_; }

    // One frame at the clock's time: held buttons repeat, then every gauge updates,
    // generates and draws.
    void run_frame();
    void update(GaugeInstance& gauge);
    void generate(GaugeInstance& gauge, uint32_t phase);
    void draw(GaugeInstance& gauge);
    // Kill and install again, as the simulator does when a panel is closed and opened.
    void reinstall(GaugeInstance& gauge);

    MouseDelivery& mouse() { return mouse_; }
    FailureSet& failures() { return failures_; }
    EventQueue& events() { return events_; }
    const EventQueue& events() const { return events_; }
    // Starts or stops recording the panel operations modules call, into recorder().
    void record_calls(bool on) { recording_ = on; }
    CallRecorder& recorder() { return recorder_; }
    SimulatorVariables& sim() { return sim_; }
    const SimClock& clock() const { return clock_; }

private:
    // Every call into a module goes through here: the operations it calls reach this
    // panel, and the events it sends take effect once the outermost call has returned.
    template <typename Call>
    void call_module(GaugeInstance* gauge, Call&& call);
    void install(GaugeInstance& gauge);
    void kill(GaugeInstance& gauge);
    void call_service(GaugeInstance& gauge, int32_t service);

    // What the panel operations ask of the panel.
    GaugeInstance* gauge_by_root(const ELEMENT_HEADER* root) override;
    GaugeInstance* gauge_by_header(const GAUGEHDR* header) override;
    void install_elements(GaugeInstance& gauge, ELEMENT_HEADER* root) override;
    void update_elements(GaugeInstance& gauge) override;
    void kill_elements(GaugeInstance& gauge) override;
    void trigger_event(uint32_t event_id, uint32_t value) override;
    const SimulatorVariables& simulator() const override { return sim_; }
    void variable_bound(const MODULE_VAR& var) override;
    void record(const char* operation, const GaugeInstance* gauge, uintptr_t a, uintptr_t b, uintptr_t c) override;
    void call_mouse_function(GaugeInstance& gauge, MOUSE_FUNCTION function, PIXPOINT relative_point,
                             uint32_t mouse_flags) override;

    SimulatorVariables& sim_;
    const SimClock& clock_;
    std::vector<std::unique_ptr<GaugeInstance>> gauges_;
    GaugeInstance* calling_ = nullptr;  // the gauge whose module is being called
    MouseDelivery mouse_{*this, clock_};
    FailureSet failures_;
    EventQueue events_;
    CallRecorder recorder_;
};
