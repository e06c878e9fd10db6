#include "anim/TweenRoutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace Vexo;

namespace {

// Counts its living copies; holds a heap string so that one destroyed twice is a double free
// the address sanitizer reports, not just a wrong count.
struct Tracked {
    static inline int alive = 0;
    std::string name = "a name long enough to live on the heap";
    Tracked() { ++alive; }
    Tracked(const Tracked& o) : name(o.name) { ++alive; }
    Tracked(Tracked&& o) noexcept : name(std::move(o.name)) { ++alive; }
    ~Tracked() { --alive; }
};

// Awaits tweens the way the chests and the win effects do. Closures that hold something with a
// destructor are named before the co_await: GCC 12 destroys such a closure twice when it is made
// inside the co_await expression itself.
struct Animated : Component {
    std::vector<float> values;
    std::vector<Vector3> vectors;
    bool finished = false;
    Routine Play() {
        const Tracked tracked;
        co_await TweenRoutine::Value(0.1f, EaseAnim::EaseLinear, 0, 1, [this](float v) { values.push_back(v); });
        const auto apply = [this, tracked](Vector3 v) {
            if (!tracked.name.empty()) vectors.push_back(v);
        };
        co_await TweenRoutine::Vector(0.1f, EaseAnim::EaseLinear, {0, 0, 0}, {1, 2, 3}, apply);
        finished = true;
    }
};

TEST(TweenRoutine, ApplyFunctionsAreDestroyedExactlyOnceWhetherTheTweenEndsOrIsCutShort) {
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "object destroyed mid-tween" : "tweens run to the end");
        Tracked::alive = 0;
        {
            Engine engine{Engine::Options{}};
            GameObject& object = GameObject::Create("animated");
            Animated& animated = object.AddComponent<Animated>();
            animated.StartRoutine(animated.Play());
            for (int i = 0; i < (cutShort ? 7 : 20); ++i) engine.Step(0.02f);
            if (cutShort) {
                EXPECT_FALSE(animated.finished);
                EXPECT_GT(Tracked::alive, 0) << "the running tween still holds its lambda";
                Destroy(object);
                engine.Step(0.02f);
            } else {
                EXPECT_TRUE(animated.finished);
                ASSERT_FALSE(animated.values.empty());
                EXPECT_FLOAT_EQ(animated.values.front(), 0);
                EXPECT_FLOAT_EQ(animated.values.back(), 1);
                ASSERT_FALSE(animated.vectors.empty());
                EXPECT_FLOAT_EQ(animated.vectors.back().z, 3);
            }
            EXPECT_EQ(Tracked::alive, 0);
        }
        EXPECT_EQ(Tracked::alive, 0);
    }
}

} // namespace
