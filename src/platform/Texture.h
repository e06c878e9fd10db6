#pragma once
#include <string>
#include "platform/Graphics.h"
#include "platform/Image.h"

namespace Vexo {

// Pixels in memory, uploaded to the engine's graphics the first time they are drawn. Works without
// any graphics (headless logic tests): then nothing is ever uploaded.
class Texture final {
public:
    explicit Texture(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // Replaces the pixels; the upload follows at the next draw.
    void SetImage(Image image);

    // The handle in this graphics, uploading or refreshing as needed.
    TextureId Id(Graphics& graphics) const;

private:
    Image image_;
    std::string name_;
    mutable Graphics* uploadedTo_ = nullptr;
    mutable long uploadedGeneration_ = -1;
    mutable TextureId id_ = 0;
    mutable bool stale_ = false;
};

} // namespace Vexo
