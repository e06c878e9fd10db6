#pragma once
#include <optional>
#include <span>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace Vexo {

// A texture handle of one Graphics. 0 is "no texture": draws untextured (plain white × vertex colour).
using TextureId = int;

// One corner of a triangle. position is in logical screen pixels (0, 0 top-left, y down, the screen
// is LogicalSize() big); color multiplies the texture; uv is 0..1 across the texture (values
// outside are clamped: textures do not repeat).
struct Vertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

// The drawing backend: textures and triangles on a logical screen (the design screen, see Screen)
// that the backend letterboxes into whatever it really draws on. One frame is BeginFrame, any draws,
// optionally ReadPixels, then EndFrame. Not copyable; destroying it frees every texture.
class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics() = default;

    // Linear filtering, alpha blending. An empty image gives a valid, fully transparent texture.
    virtual TextureId CreateTexture(const Image& image) = 0;
    // Replaces the pixels; an image of another size recreates the texture under the same id.
    virtual void UpdateTexture(TextureId texture, const Image& image) = 0;
    // Unknown ids and 0 are ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    // Size of the image the texture was made from; (0, 0) for unknown ids.
    virtual Vector2 TextureSize(TextureId texture) const = 0;

    // Starts a frame: clears the logical screen (the letterbox bars become black), removes the
    // clip rect and returns to alpha blending.
    virtual void BeginFrame(Color clear) = 0;
    // Indexed triangles; indices count a multiple of 3, each < vertices.size() (bad ones are
    // refused with a log line). An unknown texture id draws untextured.
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // corners in order TL, TR, BR, BL. A quad that is not a parallelogram (a foreshortened tile)
    // is drawn with a perspective mapping of its texture, not split at the diagonal.
    virtual void DrawQuad(TextureId texture, const Vertex (&corners)[4]) = 0;
    // Scissor in logical pixels; nullopt draws everywhere again.
    virtual void SetClipRect(std::optional<Rect> logicalRect) = 0;
    // Additive (glows, particles) or normal alpha blending for the draws that follow.
    virtual void SetBlendAdditive(bool additive) = 0;
    // What was drawn so far this frame at the logical size. Call it before EndFrame: after a
    // present the back buffer is undefined on real displays.
    virtual Image ReadPixels() = 0;
    // The same at the size really drawn on, letterbox bars included.
    virtual Image ReadOutput() = 0;
    // Presents the frame.
    virtual void EndFrame() = 0;

    virtual Vector2 LogicalSize() const = 0;
    // Sizes outside 1..4096 on either side are refused with a log line.
    virtual void SetLogicalSize(Vector2 size) = 0;
    // The pixels really drawn on (the window's, at its pixel density).
    virtual Vector2 OutputSize() const = 0;
    // Window coordinates (mouse, touch) to logical pixels; points in the letterbox bars map
    // outside 0..LogicalSize().
    virtual Vector2 WindowToLogical(Vector2 windowPixel) const = 0;
};

} // namespace Vexo
