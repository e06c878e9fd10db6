#pragma once
#include <memory>
#include <string>
#include "platform/Rect.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace Vexo {

// A picture: a rectangle of a texture with a pivot and a size in world units (pixels / pixelsPerUnit).
// Shared by every renderer that shows it.
class Sprite final {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = {});
    // The whole image as one sprite.
    static std::shared_ptr<Sprite> FromImage(Image image, std::string name, float pixelsPerUnit = 100.0f,
                                             Vector2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }           // pixels, origin top-left of the texture
    Vector2 pivot() const { return pivot_; }      // 0..1 from the bottom-left, like the world's y-up
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; } // world units
    // Texture coordinates of the rect: min (top-left) and max (bottom-right).
    Vector2 uvMin() const;
    Vector2 uvMax() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace Vexo
