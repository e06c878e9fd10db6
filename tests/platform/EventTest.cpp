/*
 * Raises events and records which handlers run and in what order. The second test changes the
 * handler list from inside a handler, where removals count at once and additions wait for the next
 * raise.
 */
#include <gtest/gtest.h>

#include <vector>
#include "platform/Event.h"

using namespace Vexo;

TEST(Event, RaiseWithNoHandlersDoesNothingAndHandlersRunInOrder) {
    Event<int> e;
    e.Raise(1);
    std::vector<int> seen;
    e.Add([&](int v) { seen.push_back(v * 10 + 1); });
    e.Add([&](int v) { seen.push_back(v * 10 + 2); });
    e.Raise(4);
    EXPECT_EQ(seen, (std::vector<int>{41, 42}));
}

TEST(Event, HandlersAddedOrRemovedDuringARaise) {
    Event<> e;
    std::vector<char> seen;
    // The ids are declared first so that the handler can capture them by reference; victim gets
    // its value only after the handler is added.
    Event<>::HandlerId self = 0, victim = 0;
    self = e.Add([&] {
        seen.push_back('a');
        e.Remove(self);                                // removes itself
        e.Remove(victim);                              // and one not yet run
        e.Add([&] { seen.push_back('n'); });           // waits for the next raise
    });
    victim = e.Add([&] { seen.push_back('v'); });
    e.Add([&] { seen.push_back('c'); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'c'}));
    seen.clear();
    e.Raise();
    // The new handler runs after 'c', which was added before it.
    EXPECT_EQ(seen, (std::vector<char>{'c', 'n'}));
}
