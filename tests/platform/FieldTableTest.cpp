#include "platform/FieldTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vexo {
namespace {

struct Group {
    int most = 10;
    int start = 5;       // clamped to 1 ... most
    float time = 0.5f;   // clamped to 0 ... 1
    float wait = 0.0f;   // clamped below 0, refused above 5: clamping leaves the top alone
    int tiles = 30;      // refused outside 1 ... 120: clamping leaves it alone
};

const FieldTable<Group>& Table() {
    static const FieldTable<Group> table{
        {"most", &Group::most, FieldRange().ClampBelow(1), "the largest start"},
        Field<Group>{"start", &Group::start, FieldRange().ClampBelow(1), "where it starts"}.AtMost(&Group::most),
        {"time", &Group::time, FieldRange::Clamped(0, 1), "seconds"},
        {"wait", &Group::wait, FieldRange().ClampBelow(0).RefuseAbove(5, " seconds"), "seconds before"},
        {"tiles", &Group::tiles, FieldRange::Within(1, 120), "tiles"},
    };
    return table;
}

TEST(FieldTable, ClampMovesValuesOntoTheEndsThatClampInTableOrder) {
    Group g;
    g.most = -4;    // raised to 1 first, so start is held to it
    g.start = 50;
    g.time = 1.5f;
    g.wait = 9;     // past a refusing end: kept for the reader to refuse
    g.tiles = 500;
    std::vector<std::string> moved;
    Table().Clamp(g, [&](const Field<Group>& f, double from, double to) {
        moved.push_back(std::string(f.key) + " " + std::to_string(from) + " " + std::to_string(to));
    });
    EXPECT_EQ(g.most, 1);
    EXPECT_EQ(g.start, 1);
    EXPECT_FLOAT_EQ(g.time, 1.0f);
    EXPECT_FLOAT_EQ(g.wait, 9.0f);
    EXPECT_EQ(g.tiles, 500);
    EXPECT_EQ(moved, (std::vector<std::string>{"most -4.000000 1.000000", "start 50.000000 1.000000", "time 1.500000 1.000000"}));

    Group defaults;
    Table().Clamp(defaults, [](const Field<Group>& f, double, double) { ADD_FAILURE() << f.key << " moved"; });
    g.wait = -2;
    Table().Clamp(g);
    EXPECT_FLOAT_EQ(g.wait, 0.0f);
}

} // namespace
} // namespace Vexo
