// The table of our gauges' mouse areas by name against the mouse lists the modules
// install: a moved or added area must fail here, not send a scenario's click elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "host/reading/area_names.h"
#include "tests/support/test_support.h"

namespace {

TEST(AreaNames, EveryAreaAModuleInstallsHasOneRowAndEveryRowIsAnArea) {
    const std::vector<std::string> modules = gauge_module_names();
    ASSERT_FALSE(modules.empty());
    std::map<std::string, size_t> rows_of;
    std::set<std::pair<std::string, std::string>> names;
    for (const NamedArea& row : named_areas()) {
        ++rows_of[row.module];
        EXPECT_NE(std::find(modules.begin(), modules.end(), row.module), modules.end())
            << row.module << " (" << row.name << ") is none of the build's gauge modules";
        std::string lower = row.name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_TRUE(names.insert({row.module, lower}).second) << row.module << " names " << row.name << " twice";
        EXPECT_EQ(std::string(row.name).find_first_of(" \t\""), std::string::npos) << row.name << " is one word";
    }

    TestPanel test;
    for (const std::string& module : modules) {
        SCOPED_TRACE(module);
        const GaugeInstance& gauge = test.panel.load_gauge(module_path(module));
        const std::vector<MouseArea>& areas = gauge.mouse().areas();
        EXPECT_EQ(rows_of[module], areas.size()) << "rows in the table, areas in the mouse list";
        for (const MouseArea& area : areas) {
            const NamedArea* row = area_at(module, area.box);
            EXPECT_NE(row, nullptr) << "the area at " << area.box.x << "," << area.box.y << " " << area.box.width << "x"
                                    << area.box.height << " has no row";
            if (row == nullptr) continue;
            // A click on the named area lands in it, in no area before it.
            const std::optional<PIXPOINT> point = named_area_point(gauge, row->name);
            ASSERT_TRUE(point);
            EXPECT_EQ(gauge.mouse().hit(*point), &area) << row->name;
        }
    }
}

TEST(AreaNames, NamesAreFoundInAnyCase) {
    ASSERT_NE(named_area("QT.T-KOR", "go"), nullptr);
    EXPECT_STREQ(named_area("QT.T-KOR", "go")->name, "GO");
    EXPECT_EQ(named_area("QT.T-KOR", "store"), nullptr) << "the radio's, not the computer's";
    EXPECT_EQ(area_names_of("QT.T-KOR"), "knob, GO, left, right, up, down");
    EXPECT_EQ(area_names_of("QT.VRX-80"), "none");
}

}  // namespace
