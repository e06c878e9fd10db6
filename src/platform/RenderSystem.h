#pragma once
#include <cstdint>
#include <utility>
#include <vector>
#include <optional>
#include "platform/Color.h"
#include "platform/Image.h"

namespace Vexo {

class Camera;
class Component;
class Graphics;
class Renderer;

// Keeps the live renderers and draws them each frame, sorted, through the main camera.
class RenderSystem final {
public:
    Color clearColor = Color::Black();

    void Draw(Graphics& graphics);
    // Keeps a copy of the next drawn frame, read before it is presented (screenshots): at the
    // logical size, or at the size really drawn on (a headless picture of a chosen size).
    enum class CaptureSize { Logical, Output };
    void RequestCapture(CaptureSize size = CaptureSize::Logical) {
        captureRequested_ = true;
        captureSize_ = size;
    }
    std::optional<Image> TakeCapture() { return std::exchange(capture_, std::nullopt); }
    int rendererCount() const { return static_cast<int>(renderers_.size()); }
    // The first enabled camera, or null.
    Camera* mainCamera() const;

    // Called by the engine as components come and go.
    void ComponentAwake(Component& component);
    void ComponentGone(Component& component);

private:
    struct Entry {
        Renderer* renderer;
        uint64_t sequence;
    };
    std::vector<Entry> renderers_;
    std::vector<Entry> sorted_;
    std::vector<Camera*> cameras_;
    uint64_t nextSequence_ = 0;
    bool captureRequested_ = false;
    CaptureSize captureSize_ = CaptureSize::Logical;
    std::optional<Image> capture_;
};

} // namespace Vexo
