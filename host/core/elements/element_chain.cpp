// Walking a chain and handing each element to its kind.
#include "element_chain.h"

#include "element_kinds.h"
#include "host/core/base/hex_text.h"

namespace {

// A guard against a next list that loops back or never ends.
constexpr size_t MAX_ELEMENTS = 4096;

std::string describe(const ELEMENT_HEADER* record, size_t index) {
    return std::string(element_type_name(record->element_type)) + " element " + std::to_string(index) + " (bitmap " +
           hex_text(record->resource_id) + ")";
}

}  // namespace

std::vector<ELEMENT_HEADER*> chain_order(ELEMENT_HEADER* root) {
    std::vector<ELEMENT_HEADER*> order;
    std::vector<ELEMENT_HEADER*> pending{root};
    while (!pending.empty() && order.size() < MAX_ELEMENTS) {
        ELEMENT_HEADER* element = pending.back();
        pending.pop_back();
        if (element == nullptr) continue;
        order.push_back(element);
        if (element->next_element == nullptr) continue;
        size_t count = 0;
        while (element->next_element[count] != nullptr && count < MAX_ELEMENTS) ++count;
        for (size_t i = count; i > 0; --i) pending.push_back(element->next_element[i - 1]);
    }
    return order;
}

ElementState* ElementChain::find(const ELEMENT_HEADER* record) {
    for (auto& state : elements_)
        if (state.record == record) return &state;
    return nullptr;
}

void ElementChain::install(ELEMENT_HEADER* root, const BitmapLookup& bitmaps, std::vector<std::string>& errors) {
    elements_.clear();
    const std::vector<ELEMENT_HEADER*> order = chain_order(root);
    for (size_t index = 0; index < order.size(); ++index) {
        ElementState state;
        state.record = order[index];
        state.kind = element_kind(state.record->element_type);
        std::string error;
        if (state.kind != nullptr)
            state.kind->install(state, bitmaps, error);
        else
            error = "element type " + std::to_string(state.record->element_type) + " is not supported by this host";
        if (!error.empty()) errors.push_back(describe(state.record, index) + ": " + error);
        elements_.push_back(std::move(state));
    }
}

void ElementChain::update(const SimulatorVariables& sim, const FailureSet& failures) {
    for (ElementState& state : elements_)
        if (state.kind != nullptr) state.kind->update(state, sim, failures.action_for(state.record->failure_systems));
}

void ElementChain::kill() {
    for (ElementState& state : elements_)
        if (state.kind != nullptr) state.kind->kill(state);
    elements_.clear();
}
