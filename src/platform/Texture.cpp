/*
 * Keeps an image in memory and gives it a graphics handle only when Id() is called. Id() compares
 * the last upload's graphics and generation with the current ones to create, update or reuse the
 * handle; SetImage() only sets the flag it checks.
 */
#include "platform/Texture.h"

#include "platform/Engine.h"

namespace Vexo {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

Texture::~Texture() {
    // Free the upload only if the graphics it went to is still the engine's.
    if (id_ && Engine::HasInstance()) {
        Engine& engine = Engine::Instance();
        if (engine.graphics() == uploadedTo_ && engine.graphicsGeneration() == uploadedGeneration_)
            uploadedTo_->DestroyTexture(id_);
    }
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    stale_ = true;
}

TextureId Texture::Id(Graphics& graphics) const {
    const long generation = Engine::HasInstance() ? Engine::Instance().graphicsGeneration() : 0;
    // The generation is compared too, since an address alone cannot tell a recreated graphics from
    // the old one.
    if (uploadedTo_ != &graphics || uploadedGeneration_ != generation || !id_) {
        id_ = graphics.CreateTexture(image_);
        uploadedTo_ = &graphics;
        uploadedGeneration_ = generation;
        stale_ = false;
    } else if (stale_) {
        graphics.UpdateTexture(id_, image_);
        stale_ = false;
    }
    return id_;
}

} // namespace Vexo
