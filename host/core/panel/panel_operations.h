// The panel function table the host stores in every module's ImportTable, and the narrow
// view of the host that its operations reach: the host that is calling into a module at
// that moment.
#pragma once

#include <cstdint>

#include "frame/gauge_frame.h"
#include "host/core/base/simulator_variables.h"

class GaugeInstance;

class PanelOperationsHost {
public:
    virtual ~PanelOperationsHost() = default;
    // The gauge a root element or a header belongs to; null for one this host does not run.
    virtual GaugeInstance* gauge_by_root(const ELEMENT_HEADER* root) = 0;
    virtual GaugeInstance* gauge_by_header(const GAUGEHDR* header) = 0;
    // The element work of element_list_install, element_list_update and element_list_kill.
    virtual void install_elements(GaugeInstance& gauge, ELEMENT_HEADER* root) = 0;
    virtual void update_elements(GaugeInstance& gauge) = 0;
    virtual void kill_elements(GaugeInstance& gauge) = 0;
    // An event the calling gauge sends; it takes effect when the module's call returns.
    virtual void trigger_event(uint32_t event_id, uint32_t value) = 0;
    virtual const SimulatorVariables& simulator() const = 0;
    // A free-standing variable the calling gauge binds with initialize_var.
    virtual void variable_bound(const MODULE_VAR& var) = 0;
    // Every operation called, with the gauge it concerns (null when none) and its
    // arguments; asked only while the host says it records.
    virtual void record(const char* operation, const GaugeInstance* gauge, uintptr_t a, uintptr_t b = 0,
                        uintptr_t c = 0) = 0;
    bool recording() const { return recording_; }

protected:
    bool recording_ = false;  // kept up to date by the host, read on every operation
};

PANEL_OPERATIONS* host_panel_operations();

// While it lives, the panel operations reach this host. Calls into modules may nest (a
// module's call may lead to another's); each scope restores the one outside it.
class OperationsScope {
public:
    explicit OperationsScope(PanelOperationsHost& host);
    ~OperationsScope();
    OperationsScope(const OperationsScope&) = delete;
    OperationsScope& operator=(const OperationsScope&) = delete;

    bool outermost() const { return outer_ == nullptr; }

private:
    PanelOperationsHost* outer_;
};
