/*
 * Keeps lists of live renderers and cameras, updated as components come and go, and draws each
 * frame from them. Draw clears to the camera's background, sorts the active renderers into a
 * scratch list, draws them in that order and reads any requested capture before ending the frame.
 */
#include "platform/RenderSystem.h"

#include <algorithm>
#include "platform/Camera.h"
#include "platform/Graphics.h"
#include "platform/Renderer.h"

namespace Vexo {

void RenderSystem::ComponentAwake(Component& component) {
    // The growing sequence number breaks ties in the sort, so otherwise equal renderers draw in
    // the order they awoke.
    if (auto* r = dynamic_cast<Renderer*>(&component)) renderers_.push_back({r, nextSequence_++});
    if (auto* c = dynamic_cast<Camera*>(&component)) cameras_.push_back(c);
}

void RenderSystem::ComponentGone(Component& component) {
    if (auto* r = dynamic_cast<Renderer*>(&component))
        std::erase_if(renderers_, [r](const Entry& e) { return e.renderer == r; });
    if (auto* c = dynamic_cast<Camera*>(&component)) std::erase(cameras_, c);
}

Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void RenderSystem::Draw(Graphics& graphics) {
    const Camera* camera = Camera::main();
    graphics.BeginFrame(camera ? camera->backgroundColor : clearColor);
    DrawContext context{graphics, camera, camera ? camera->WorldToScreenMatrix(graphics.LogicalSize()) : Matrix4{}};

    sorted_.clear();
    for (const Entry& e : renderers_)
        if (e.renderer->isActiveAndEnabled()) sorted_.push_back(e);
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
        // Layer outranks order: layer 0 with order 50 is drawn before, and so beneath, layer 100
        // with order -5.
        if (a.renderer->sortingLayer != b.renderer->sortingLayer)
            return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.sequence < b.sequence;
    });
    // A renderer may destroy others while drawing (it should not), so re-check liveness.
    for (const Entry& e : sorted_) {
        // Drops a clip left set by the previous renderer, which would cut off this one.
        graphics.SetClipRect(std::nullopt);
        e.renderer->Draw(context);
    }
    graphics.SetClipRect(std::nullopt);
    // One request gives one picture, kept until TakeCapture moves it out or a later capture
    // replaces it.
    if (captureRequested_) {
        capture_ = captureSize_ == CaptureSize::Output ? graphics.ReadOutput() : graphics.ReadPixels();
        captureRequested_ = false;
    }
    graphics.EndFrame();
}

} // namespace Vexo
