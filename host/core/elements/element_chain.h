// A gauge's element chain as the host holds it: the elements in chain order, each with
// its kind and what install and update made of it.
#pragma once

#include <string>
#include <vector>

#include "element_state.h"
#include "failures.h"
#include "host/core/base/simulator_variables.h"

class ElementChain {
public:
    // Walks the chain from its root and installs every element. Problems are collected
    // in errors, never thrown: the module is still inside its install routine.
    void install(ELEMENT_HEADER* root, const BitmapLookup& bitmaps, std::vector<std::string>& errors);
    // Updates every element in chain order, each under the action its failure list asks for.
    void update(const SimulatorVariables& sim, const FailureSet& failures);
    void kill();

    bool installed() const { return !elements_.empty(); }
    ELEMENT_HEADER* root() const { return elements_.empty() ? nullptr : elements_.front().record; }
    std::vector<ElementState>& elements() { return elements_; }
    const std::vector<ElementState>& elements() const { return elements_; }
    ElementState* find(const ELEMENT_HEADER* record);

private:
    std::vector<ElementState> elements_;
};

// Chain order: each element, then the elements of its next list, depth first. A next
// list that loops back or never ends is cut off after 4096 elements.
std::vector<ELEMENT_HEADER*> chain_order(ELEMENT_HEADER* root);
