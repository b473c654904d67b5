// The table of our gauges' elements by name against the chains the modules install: a
// reordered or changed chain must fail here, not put a name on the wrong trace column.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "host/reading/element_names.h"
#include "tests/support/test_support.h"

namespace {

TEST(ElementNames, EveryRowIsTheElementTheModuleInstallsThere) {
    const std::vector<std::string> modules = gauge_module_names();
    ASSERT_FALSE(modules.empty());
    std::map<std::string, size_t> rows_of;
    for (const NamedElement& row : named_elements()) {
        ++rows_of[row.module];
        EXPECT_NE(std::find(modules.begin(), modules.end(), row.module), modules.end())
            << row.module << " (" << row.name << ") is none of the build's gauge modules";
    }

    TestPanel test;
    for (const std::string& module : modules) {
        SCOPED_TRACE(module);
        const GaugeInstance& gauge = test.panel.load_gauge(module_path(module));
        const std::vector<ElementState>& elements = gauge.chain().elements();
        EXPECT_EQ(rows_of[module], elements.size()) << "rows in the table, elements in the chain";
        for (size_t place = 0; place < elements.size(); ++place) {
            const NamedElement* row = named_element(module, place);
            if (row == nullptr) {
                ADD_FAILURE() << "element " << place << " has no row";
                continue;
            }
            const ELEMENT_HEADER& record = *elements[place].record;
            EXPECT_EQ(record.element_type, row->element_type) << row->name;
            EXPECT_EQ(record.resource_id, row->resource_id) << row->name;
            if (record.element_type == ELEMENT_TYPE_STRING) {
                EXPECT_EQ(reinterpret_cast<const ELEMENT_STRING&>(record).max_string_length, row->string_length)
                    << row->name;
            }
        }
    }
}

}  // namespace
