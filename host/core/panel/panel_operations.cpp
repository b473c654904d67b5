// The panel operations a module calls, each handed to the host that is calling into the
// module at that moment. An operation never throws into a module: what goes wrong is
// kept on the gauge and reported when the module's call returns.
#include "panel_operations.h"

#include "gauge_instance.h"
#include "host/core/module/module_variables.h"

namespace {

// The host whose call into a module is under way; the operations have no other way to
// find it, as the simulator's table passes no context.
PanelOperationsHost* current_host = nullptr;

uintptr_t arg(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

// Tells the host of an operation, when it records them.
void note(PanelOperationsHost& host, const char* operation, const GaugeInstance* gauge, uintptr_t a, uintptr_t b = 0,
          uintptr_t c = 0) {
    if (host.recording()) host.record(operation, gauge, a, b, c);
}

// The same for an operation that only tells of a list: its gauge is looked up only for the
// record, as generate and plot come from every gauge every frame.
void note_list(PanelOperationsHost& host, const char* operation, const ELEMENT_HEADER* root, uintptr_t b = 0) {
    if (host.recording()) host.record(operation, host.gauge_by_root(root), arg(root), b, 0);
}

void GAUGE_CALL op_element_list_query(ELEMENT_HEADER* root) {
    if (PanelOperationsHost* host = current_host) note_list(*host, "element_list_query", root);
}

void GAUGE_CALL op_element_list_install(ELEMENT_HEADER* root, MODULE_HANDLE module) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr) return;
    // The host hands every module its GaugeInstance as the instance handle.
    auto* gauge = static_cast<GaugeInstance*>(module);
    note(*host, "element_list_install", gauge, arg(root), arg(module));
    host->install_elements(*gauge, root);
}

void GAUGE_CALL op_element_list_initialize(ELEMENT_HEADER* root) {
    if (PanelOperationsHost* host = current_host) note_list(*host, "element_list_initialize", root);
}

void GAUGE_CALL op_element_list_update(ELEMENT_HEADER* root) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr) return;
    GaugeInstance* gauge = host->gauge_by_root(root);
    note(*host, "element_list_update", gauge, arg(root));
    if (gauge != nullptr) host->update_elements(*gauge);
}

void GAUGE_CALL op_element_list_generate(ELEMENT_HEADER* root, uint32_t phase) {
    if (PanelOperationsHost* host = current_host) note_list(*host, "element_list_generate", root, phase);
}

void GAUGE_CALL op_element_list_plot(ELEMENT_HEADER* root) {
    if (PanelOperationsHost* host = current_host) note_list(*host, "element_list_plot", root);
}

void GAUGE_CALL op_element_list_kill(ELEMENT_HEADER* root) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr) return;
    GaugeInstance* gauge = host->gauge_by_root(root);
    note(*host, "element_list_kill", gauge, arg(root));
    if (gauge != nullptr) host->kill_elements(*gauge);
}

void GAUGE_CALL op_mouse_list_install(MOUSERECT* list, GAUGEHDR* header, PIXPOINT* face_size) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr) return;
    GaugeInstance* gauge = host->gauge_by_header(header);
    note(*host, "mouse_list_install", gauge, arg(list), arg(header), arg(face_size));
    if (gauge != nullptr) gauge->mouse().install(list, face_size != nullptr ? *face_size : gauge->face_size());
}

void GAUGE_CALL op_mouse_list_register(MOUSERECT* list, GAUGEHDR* header) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr) return;
    GaugeInstance* gauge = host->gauge_by_header(header);
    note(*host, "mouse_list_register", gauge, arg(list), arg(header));
    if (gauge != nullptr) gauge->mouse().set_registered(true);
}

void GAUGE_CALL op_mouse_list_unregister(MOUSERECT* list, GAUGEHDR* header) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr) return;
    GaugeInstance* gauge = host->gauge_by_header(header);
    note(*host, "mouse_list_unregister", gauge, arg(list), arg(header));
    if (gauge != nullptr) gauge->mouse().set_registered(false);
}

void GAUGE_CALL op_trigger_key_event(uint32_t event_id, uint32_t value) {
    if (PanelOperationsHost* host = current_host) host->trigger_event(event_id, value);
}

void GAUGE_CALL op_initialize_var(MODULE_VAR* var) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr || var == nullptr) return;
    note(*host, "initialize_var", nullptr, arg(var), var->id);
    host->variable_bound(*var);
    bind_variable(*var, host->simulator());
}

void GAUGE_CALL op_lookup_var(MODULE_VAR* var) {
    PanelOperationsHost* host = current_host;
    if (host == nullptr || var == nullptr) return;
    note(*host, "lookup_var", nullptr, arg(var), var->id);
    refresh_variable(*var, host->simulator());
}

PANEL_OPERATIONS make_table() {
    PANEL_OPERATIONS table{};
    table.element_list_query = op_element_list_query;
    table.element_list_install = op_element_list_install;
    table.element_list_initialize = op_element_list_initialize;
    table.element_list_update = op_element_list_update;
    table.element_list_generate = op_element_list_generate;
    table.element_list_plot = op_element_list_plot;
    table.element_list_kill = op_element_list_kill;
    table.mouse_list_install = op_mouse_list_install;
    table.mouse_list_register = op_mouse_list_register;
    table.mouse_list_unregister = op_mouse_list_unregister;
    table.trigger_key_event = op_trigger_key_event;
    table.initialize_var = op_initialize_var;
    table.lookup_var = op_lookup_var;
    return table;
}

}  // namespace

PANEL_OPERATIONS* host_panel_operations() {
    static PANEL_OPERATIONS table = make_table();
    return &table;
}

OperationsScope::OperationsScope(PanelOperationsHost& host) : outer_(current_host) { current_host = &host; }

OperationsScope::~OperationsScope() { current_host = outer_; }
