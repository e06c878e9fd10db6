/*
 * Draws a string as one textured quad, rasterising it only when the cached picture no longer
 * serves. EmWorld settles the em height, including the shrink to maxWidth; Draw turns it into
 * screen pixels, picks a raster size and stretches the picture to the exact size. The public
 * fields may be changed at any time, since Draw and WidthPerEm compare them with the values they
 * cached. size and bounds use the same em and corner calculations without rasterising.
 */
#include "platform/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RendererUtil.h"

namespace Vexo {

namespace {
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;
// Widths are measured at this one size and divided by it, giving a width per em that can be scaled
// to whatever font size is in use.
constexpr int kMeasurePixels = 64;
// Rasterise again only when the wanted size leaves this band around the cached one, so a label
// pulsing in scale is not redrawn every frame.
constexpr float kResizeTolerance = 0.15f;

// The fallback lets size and bounds give a result while there is no main camera.
float CameraPixelsPerUnit() {
    const Camera* camera = Camera::main();
    return camera ? camera->PixelsPerUnit() : 72.0f;
}

// Sizes snap to a coarse ladder so the font cache holds few open sizes.
int SnapPixels(float wanted) {
    int px = static_cast<int>(std::lround(wanted));
    // Up to 24 each whole pixel size is kept; above that, sizes round to a multiple of 4: 25 gives
    // 24, 26 gives 28 and 30 gives 32.
    if (px > 24) px = (px + 2) / 4 * 4;
    return std::clamp(px, kMinPixels, kMaxPixels);
}
} // namespace

float TextRenderer::WidthPerEm() {
    if (measuredText_ != text || measuredBold_ != bold || measuredWidthPerEm_ <= 0) {
        measuredText_ = text;
        measuredBold_ = bold;
        measuredWidthPerEm_ = Engine::Instance().fonts().MeasureText(text, kMeasurePixels, bold).x / kMeasurePixels;
    }
    return measuredWidthPerEm_;
}

// With fontSize 0.5, maxWidth 2 and 6 em of text, the natural width is 3, so the size drops to
// about 0.33. At 10 em the width rule would give 0.2, but minFitScale 0.6 holds it at 0.3. The fit
// runs before the pixel conversion because fontSize and maxWidth share a unit.
float TextRenderer::EmWorld(float pixelsPerUnit) {
    float size = fontSize;
    if (maxWidth > 0 && !text.empty()) {
        const float natural = WidthPerEm() * fontSize;
        if (natural > maxWidth) size = std::max(fontSize * maxWidth / natural, fontSize * minFitScale);
    }
    return sizeInPixels ? size / std::max(pixelsPerUnit, 1e-4f) : size;
}

bool TextRenderer::Fits(const std::string& candidate) {
    if (maxWidth <= 0 || candidate.empty()) return true;
    // Measured directly, not through WidthPerEm, whose cache belongs to the current text and would
    // be replaced by the candidate's.
    const float perEm = Engine::Instance().fonts().MeasureText(candidate, kMeasurePixels, bold).x / kMeasurePixels;
    return perEm * fontSize * minFitScale <= maxWidth;
}

Vector2 TextRenderer::size() {
    if (text.empty() || !(fontSize > 0)) return {};
    const float em = EmWorld(CameraPixelsPerUnit());
    // The cached picture gives the block size without measuring again, and matches what Draw
    // shows. Its pixel size is scaled by em over the size it was rasterised at.
    if (cachedPixels_ > 0 && cachedText_ == text && cachedBold_ == bold)
        return cachedImageSize_ * (em / static_cast<float>(cachedPixels_));
    const Vector2 measured = Engine::Instance().fonts().MeasureText(text, kMeasurePixels, bold);
    return measured * (em / kMeasurePixels);
}

// Corners run top-left, top-right, bottom-right, bottom-left, the order Draw's uv array relies on.
// A 4 by 2 block with pivot (0.5, 0.5) spans -2 to 2 and -1 to 1 before the transform.
void TextRenderer::Corners(Vector2 blockSize, Vector3 (&world)[4]) const {
    const Matrix4& m = transform().localToWorldMatrix();
    const float left = -pivot.x * blockSize.x, bottom = -pivot.y * blockSize.y;
    const float right = left + blockSize.x, top = bottom + blockSize.y;
    world[0] = m.MultiplyPoint({left, top, 0});
    world[1] = m.MultiplyPoint({right, top, 0});
    world[2] = m.MultiplyPoint({right, bottom, 0});
    world[3] = m.MultiplyPoint({left, bottom, 0});
}

Rect TextRenderer::bounds() {
    Vector3 c[4];
    Corners(size(), c);
    return Rect::Enclosing(c);
}

void TextRenderer::Draw(DrawContext& context) {
    // Written as !(x > 0) so that a NaN size or alpha is skipped too.
    if (text.empty() || !(fontSize > 0) || !(color.a > 0)) return;
    const float ppu = RendererUtil::PixelsPerUnit(context);
    const float em = EmWorld(ppu);
    // The em height as it lands on screen, through the object's own scale.
    const Matrix4& m = transform().localToWorldMatrix();
    // Length of the transformed up axis in x and y, which gives the vertical scale whatever the
    // object's rotation in the plane.
    const float scaleY = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1]);
    const float wanted = em * ppu * std::max(scaleY, 1e-3f);

    const bool styleChanged = cachedText_ != text || cachedBold_ != bold || cachedAlign_ != alignment;
    const bool sizeChanged = cachedPixels_ <= 0 || std::fabs(wanted - cachedPixels_) > kResizeTolerance * cachedPixels_;
    // A picture cached at 40 pixels serves wanted sizes from 34 to 46. The snapped comparison also
    // stops a redraw each frame at the limits: a wanted size of 1000 leaves the band around 256
    // but snaps to 256 again.
    if (!texture_ || styleChanged || (sizeChanged && SnapPixels(wanted) != cachedPixels_)) {
        const int px = SnapPixels(wanted);
        Image image = Engine::Instance().fonts().RenderText(text, px, bold, alignment);
        cachedImageSize_ = {static_cast<float>(image.width), static_cast<float>(image.height)};
        if (texture_)
            texture_->SetImage(std::move(image));
        else
            texture_ = std::make_shared<Texture>(std::move(image), "text");
        cachedText_ = text;
        cachedBold_ = bold;
        cachedAlign_ = alignment;
        cachedPixels_ = px;
        ++rasterCount_;
    }
    if (cachedImageSize_.x <= 0 || cachedImageSize_.y <= 0) return;

    Vector3 world[4];
    // Scaled by the exact em, not the snapped size, so the text grows smoothly while the same
    // picture is reused.
    Corners(cachedImageSize_ * (em / static_cast<float>(cachedPixels_)), world);
    Vertex q[4];
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) q[i] = {context.ToScreen(world[i]), color, uv[i]};
    if (RendererUtil::OffScreen(q, context.graphics.LogicalSize())) return;
    context.graphics.DrawQuad(texture_->Id(context.graphics), q);
}

void TextRenderer::OnDestroy() { texture_.reset(); }

} // namespace Vexo
