#pragma once
// A headless engine with a camera at the origin looking at a black background: 72 logical pixels
// per world unit, world (0, 0) at screen (640, 360).
#include <gtest/gtest.h>

#include <cstdint>
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/sdl/SdlGraphics.h"

namespace Vexo::Testing {

class HeadlessWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto graphics = SdlGraphics::CreateHeadless();
        ASSERT_NE(graphics, nullptr);
        engine.SetGraphics(std::move(graphics));
        camera = &GameObject::Create("camera").AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
    }

    // Runs one frame and returns what it drew.
    Image Frame(float dt = 1 / 60.f) {
        engine.Step(dt);
        return engine.graphics()->ReadPixels();
    }

    // A flat-coloured picture of w × h world units at 72 pixels per unit.
    static SpritePtr Solid(Color color, float w = 1, float h = 1) {
        return Sprite::FromImage(Image(static_cast<int>(w * 72), static_cast<int>(h * 72), color), "solid", 72);
    }

    static Vector2 Screen(Vector2 world) { return {640 + world.x * 72, 360 - world.y * 72}; }

    Engine engine;
    Camera* camera = nullptr;
};

// Channel values of one pixel.
struct Rgb {
    int r, g, b;
};
inline Rgb At(const Image& image, int x, int y) {
    const uint8_t* p = image.PixelData(x, y);
    return {p[0], p[1], p[2]};
}
inline int Brightness(const Image& image, int x, int y) {
    const Rgb c = At(image, x, y);
    return (c.r + c.g + c.b) / 3;
}

} // namespace Vexo::Testing
