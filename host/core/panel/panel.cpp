// The panel's gauges and the stages of their lives; the operations' view of the panel.
#include "panel.h"

#include <algorithm>

#include "host/core/base/host_error.h"
#include "host/core/module/module_clocks.h"

Panel::Panel(SimulatorVariables& sim, const SimClock& clock) : sim_(sim), clock_(clock) {}

Panel::~Panel() {
    while (!gauges_.empty()) unload_gauge(*gauges_.back());
}

template <typename Call>
void Panel::call_module(GaugeInstance* gauge, Call&& call) {
    GaugeInstance* outer_gauge = calling_;
    bool outermost = false;
    {
        OperationsScope scope(*this);
        outermost = scope.outermost();
        calling_ = gauge;
        call();
        calling_ = outer_gauge;
    }
    if (outermost) events_.deliver(sim_);
}

void Panel::trigger_event(uint32_t event_id, uint32_t value) {
    events_.queue({event_id, value, clock_.now_ms(), calling_ ? calling_->gauge_name() : std::string()});
    if (recording()) record("trigger_key_event", calling_, event_id, value, 0);
}

void Panel::variable_bound(const MODULE_VAR& var) {
    if (calling_ != nullptr && var.id != 0) calling_->bound_tokens().insert(var.id);
}

void Panel::record(const char* operation, const GaugeInstance* gauge, uintptr_t a, uintptr_t b, uintptr_t c) {
    recorder_.record({operation, gauge ? gauge->gauge_name() : std::string(), {a, b, c}});
}

GaugeInstance* Panel::gauge_by_root(const ELEMENT_HEADER* root) {
    // Nearly always the gauge asks about its own list.
    if (calling_ != nullptr && calling_->root() == root) return calling_;
    for (auto& gauge : gauges_)
        if (gauge->root() == root) return gauge.get();
    return nullptr;
}

GaugeInstance* Panel::gauge_by_header(const GAUGEHDR* header) {
    for (auto& gauge : gauges_)
        if (&gauge->header() == header) return gauge.get();
    return nullptr;
}

GaugeInstance& Panel::load_gauge(const std::string& module_path) {
    auto module = ModuleLibrary::load(module_path);
    IMPORT_TABLE& imports = module->import_table();
    for (const auto& other : gauges_)
        if (&other->module().import_table() == &imports)
            throw HostError(module_path + ": this module is already on the panel");
    imports.panels = host_panel_operations();
    register_module_clock(&imports, &clock_);
    gauges_.push_back(std::make_unique<GaugeInstance>(std::move(module)));
    GaugeInstance& gauge = *gauges_.back();
    try {
        GAUGE_LINKAGE& linkage = gauge.module().linkage();
        call_module(&gauge, [&] { linkage.module_init(); });
        install(gauge);
    } catch (...) {
        unload_gauge(gauge);
        throw;
    }
    return gauge;
}

void Panel::unload_gauge(GaugeInstance& gauge) {
    if (mouse_.held_gauge() == &gauge) mouse_.release();
    if (gauge.installed) kill(gauge);
    call_module(&gauge, [&] { gauge.module().linkage().module_deinit(); });
    unregister_module_clock(&gauge.module().import_table());
    auto found = std::find_if(gauges_.begin(), gauges_.end(), [&](const auto& g) { return g.get() == &gauge; });
    if (found != gauges_.end()) gauges_.erase(found);
}

void Panel::call_service(GaugeInstance& gauge, int32_t service) {
    GAUGEHDR& header = gauge.header();
    call_module(&gauge, [&] { header.gauge_callback(&header, service, 0); });
}

void Panel::install(GaugeInstance& gauge) {
    GAUGEHDR& header = gauge.header();
    gauge.install_errors().clear();
    if (gauge.is_version_800()) {
        // The host does the chain and mouse-list work itself and tells the gauge each stage.
        call_service(gauge, SERVICE_PRE_QUERY);
        call_service(gauge, SERVICE_POST_QUERY);
        call_service(gauge, SERVICE_PRE_INSTALL);
        install_elements(gauge, gauge.root());
        gauge.mouse().install(header.mouse_rect, gauge.face_size());
        gauge.mouse().set_registered(true);
        call_service(gauge, SERVICE_POST_INSTALL);
        // As for a version-610 gauge, a chain that did not install is not initialized.
        if (gauge.install_errors().empty()) {
            call_service(gauge, SERVICE_PRE_INITIALIZE);
            call_service(gauge, SERVICE_POST_INITIALIZE);
        }
    } else {
        call_module(&gauge, [&] { header.query_routine(); });
        call_module(&gauge, [&] { header.install_routine(&gauge); });
        if (gauge.install_errors().empty()) call_module(&gauge, [&] { header.initialize_routine(); });
    }
    gauge.installed = true;
    if (!gauge.install_errors().empty()) {
        std::string message = gauge.module().path() + ": cannot install \"" + gauge.gauge_name() + "\":";
        for (const auto& error : gauge.install_errors()) message += "\n  " + error;
        throw HostError(message);
    }
}

void Panel::kill(GaugeInstance& gauge) {
    if (mouse_.held_gauge() == &gauge) mouse_.release();
    if (gauge.is_version_800()) {
        call_service(gauge, SERVICE_PRE_KILL);
        gauge.mouse().clear();
        kill_elements(gauge);
        call_service(gauge, SERVICE_POST_KILL);
    } else {
        GAUGEHDR& header = gauge.header();
        call_module(&gauge, [&] { header.kill_routine(); });
    }
    gauge.installed = false;
}

void Panel::reinstall(GaugeInstance& gauge) {
    if (gauge.installed) kill(gauge);
    install(gauge);
}

void Panel::install_elements(GaugeInstance& gauge, ELEMENT_HEADER* root) {
    BitmapLookup bitmaps = [&](uint32_t id, std::string& error) { return gauge.bitmap(id, error); };
    gauge.chain().install(root, bitmaps, gauge.install_errors());
}

void Panel::update_elements(GaugeInstance& gauge) { gauge.chain().update(sim_, failures_); }

void Panel::kill_elements(GaugeInstance& gauge) { gauge.chain().kill(); }

void Panel::update(GaugeInstance& gauge) {
    if (!gauge.installed) return;
    if (gauge.is_version_800()) {
        call_service(gauge, SERVICE_PRE_UPDATE);
        call_module(&gauge, [&] { update_elements(gauge); });
        call_service(gauge, SERVICE_POST_UPDATE);
    } else {
        GAUGEHDR& header = gauge.header();
        call_module(&gauge, [&] { header.update_routine(); });
    }
}

void Panel::generate(GaugeInstance& gauge, uint32_t phase) {
    if (!gauge.installed) return;
    if (gauge.is_version_800()) {
        call_service(gauge, SERVICE_PRE_GENERATE);
        call_service(gauge, SERVICE_POST_GENERATE);
    } else {
        GAUGEHDR& header = gauge.header();
        call_module(&gauge, [&] { header.generate_routine(phase); });
    }
}

void Panel::draw(GaugeInstance& gauge) {
    if (!gauge.installed) return;
    if (gauge.is_version_800()) {
        call_service(gauge, SERVICE_PRE_DRAW);
        call_service(gauge, SERVICE_POST_DRAW);
    } else {
        GAUGEHDR& header = gauge.header();
        call_module(&gauge, [&] { header.draw_routine(); });
    }
}

void Panel::run_frame() {
    mouse_.deliver_repeats();
    for (auto& gauge : gauges_) {
        update(*gauge);
        generate(*gauge, 1);
        draw(*gauge);
    }
}

void Panel::call_mouse_function(GaugeInstance& gauge, MOUSE_FUNCTION function, PIXPOINT relative_point,
                                uint32_t mouse_flags) {
    call_module(&gauge, [&] { function(&relative_point, mouse_flags); });
}
