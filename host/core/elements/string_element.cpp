// The string: a text buffer of the declared length at install, the callback that writes
// it at each update, and the buffer released at kill.
#include "element_kinds.h"
#include "host/core/module/module_variables.h"

namespace {

void install(ElementState& state, const BitmapLookup&, std::string& error) {
    auto& string = record_of<ELEMENT_STRING>(state);
    if (string.max_string_length > STRING_MAX_CHARS_LIMIT) {
        error = "declares " + std::to_string(string.max_string_length) + " characters, more than " +
                std::to_string(STRING_MAX_CHARS_LIMIT);
        string.string = nullptr;
        return;
    }
    state.text_buffer = std::make_unique<char[]>(size_t(string.max_string_length) + 1);  // zeroed
    string.string = state.text_buffer.get();
}

void update(ElementState& state, const SimulatorVariables& sim, uint32_t failure_action) {
    // A failed string keeps its last text: its callback is what would change it.
    if (failure_action == FAIL_ACTION_FREEZE || failure_action == FAIL_ACTION_ZERO) return;
    auto& string = record_of<ELEMENT_STRING>(state);
    for (MODULE_VAR& var : string.source_var) refresh_variable(var, sim);
    state.value = string.source_var[0].var_value.n;
    if (string.source_fn != nullptr) string.source_fn(&string.source_var[0]);
    // The callback may have left the text unterminated; the host never reads past the end.
    if (state.text_buffer) state.text_buffer[string.max_string_length] = '\0';
    state.updated = true;
}

void kill(ElementState& state) {
    record_of<ELEMENT_STRING>(state).string = nullptr;
    state.text_buffer.reset();
}

}  // namespace

const ElementKind STRING_ELEMENT = {ELEMENT_TYPE_STRING, "string", install, update, kill};
