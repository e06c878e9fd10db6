/*
 * Builds shared sprites and turns their pixel rectangle into texture coordinates. FromImage wraps
 * an image in a new texture and passes it to Create, which fills the fields.
 */
#include "platform/Sprite.h"

#include <algorithm>

namespace Vexo {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = pixelRect;
    s->pivot_ = pivot;
    // size() divides by this, so zero or a negative argument becomes 0.0001.
    s->pixelsPerUnit_ = std::max(pixelsPerUnit, 0.0001f);
    s->name_ = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, std::string name, float pixelsPerUnit, Vector2 pivot) {
    // Measured before the image is moved into the texture.
    const Rect rect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    auto texture = std::make_shared<Texture>(std::move(image), name);
    return Create(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

Vector2 Sprite::uvMin() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0};
    return {rect_.x / texture_->width(), rect_.y / texture_->height()};
}

// A rect from x 64 to 128 on a 256 wide texture gives 0.25 and 0.5.
Vector2 Sprite::uvMax() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {1, 1};
    return {rect_.xMax() / texture_->width(), rect_.yMax() / texture_->height()};
}

} // namespace Vexo
