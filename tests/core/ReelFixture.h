#pragma once
// A headless engine with reels built the way a machine scene builds them: tiles from a template
// carrying SlotSymbol, SpriteRenderer and BoxCollider2D, probes placed on the window rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotIcon.h"
#include "core/SlotSymbol.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace Vexo::Testing {

// `count` symbols, each with its own small normal and blurred picture one tile high.
inline std::vector<SlotIcon> MakeIcons(int count, float tileSizeY = 3.13f) {
    std::vector<SlotIcon> icons;
    for (int i = 0; i < count; ++i) {
        SlotIcon icon;
        icon.name = "s" + std::to_string(i);
        const float ppu = 8 / tileSizeY;
        icon.iconSprite = Sprite::FromImage(Image(8, 8, Color(1, 1, 1)), icon.name, ppu);
        icon.iconBlur = Sprite::FromImage(Image(8, 8, Color(0.5f, 0.5f, 0.5f)), icon.name + "_blur", ppu);
        icons.push_back(std::move(icon));
    }
    return icons;
}

inline Prefab TileTemplate(float tileSizeY = 3.13f) {
    return {"tile", [tileSizeY](GameObject& root) {
                auto& renderer = root.AddComponent<SpriteRenderer>();
                renderer.sortingOrder = 10;
                root.AddComponent<BoxCollider2D>().size = {tileSizeY, tileSizeY};
                root.AddComponent<SlotSymbol>().sR = Ref<SpriteRenderer>(renderer);
            }};
}

class ReelFixture : public ::testing::Test {
protected:
    // A reel of `rows` window rows on a drum of `tiles`; `configure` runs before the drum is built.
    SlotGroupBehavior& MakeReel(const std::vector<int>& strip, int rows = 3,
                                const std::function<void(SlotGroupBehavior&)>& configure = {}, Vector3 position = {},
                                int tiles = 30) {
        GameObject& object = GameObject::Create("reel" + std::to_string(++reelCount_));
        object.transform().SetPosition(position);
        auto& reel = object.AddComponent<SlotGroupBehavior>();
        reel.symbOrder = strip;
        for (int row = 0; row < rows; ++row) {
            GameObject& probe = GameObject::Create("probe" + std::to_string(row), &object);
            probe.transform().SetLocalPosition(
                {0, SlotGroupBehavior::RowLocalY(row, rows, tiles, reel.settings.tileSizeY, reel.settings.gapY), 0});
            reel.rayCasters.emplace_back(probe.AddComponent<RayCaster>());
        }
        if (configure) configure(reel);
        int symbols = 1;
        for (int id : strip) symbols = std::max(symbols, id + 1);
        icons = MakeIcons(symbols);
        reel.CreateSlotCylinder(icons, tiles, TileTemplate());
        return reel;
    }

    // Symbol ids under the probes, bottom row first; -1 where no tile answers.
    static std::vector<int> Window(const SlotGroupBehavior& reel) {
        std::vector<int> ids;
        for (auto it = reel.rayCasters.rbegin(); it != reel.rayCasters.rend(); ++it) {
            const SlotSymbol* s = it->Get() ? (*it)->GetSymbol() : nullptr;
            ids.push_back(s ? s->IconID() : -1);
        }
        return ids;
    }

    // The strip entries the window must show at stop position p, bottom row first.
    static std::vector<int> Expected(const SlotGroupBehavior& reel, int p) {
        std::vector<int> ids;
        const int length = static_cast<int>(reel.symbOrder.size());
        for (int k = 0; k < reel.windowSize(); ++k) ids.push_back(reel.symbOrder[static_cast<size_t>((p + k) % length)]);
        return ids;
    }

    // The drum's angle about x, degrees.
    static float DrumAngle(const SlotGroupBehavior& reel) {
        return reel.TilesGroup()->transform().localEulerAngles().x;
    }

    struct SpinResult {
        int callbacks = 0;
        float turned = 0; // signed sum of the drum's per-frame turns, degrees
        int frames = 0;
    };

    // Spins to `target` with linear eases and fixed times, stepping frames until the reel has
    // settled (or maxSeconds passed). Wind-up and settle are 0.1 s and 7 degrees each.
    SpinResult Spin(SlotGroupBehavior& reel, int target, float mainTime = 0.5f, float maxSeconds = 20) {
        SpinResult result;
        reel.NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, mainTime, 0, 0.1f,
                                    0.1f, 7, 7, target, [&result] { ++result.callbacks; });
        float last = DrumAngle(reel);
        while (result.callbacks == 0 && result.frames < maxSeconds * 60) {
            engine.Step(1 / 60.f);
            ++result.frames;
            const float now = DrumAngle(reel);
            result.turned += std::remainder(now - last, 360.0f);
            last = now;
        }
        return result;
    }

    Engine engine;
    std::vector<SlotIcon> icons;

private:
    int reelCount_ = 0;
};

// A strip of `length` distinct ids in a scrambled order.
inline std::vector<int> ScrambledStrip(int length) {
    int k = 7;
    while (std::gcd(k, length) != 1) ++k;
    std::vector<int> strip;
    for (int i = 0; i < length; ++i) strip.push_back((i * k + 3) % length);
    return strip;
}

} // namespace Vexo::Testing
