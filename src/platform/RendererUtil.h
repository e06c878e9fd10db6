#pragma once
#include "platform/Graphics.h"
#include "platform/Rect.h"
#include "platform/Renderer.h"

namespace Vexo {

// Small helpers the world renderers share.
namespace RendererUtil {

// Logical pixels per world unit of the context's camera.
float PixelsPerUnit(const DrawContext& context);
// A world rectangle (y up) as the logical-pixel rectangle (y down) it covers on screen.
Rect WorldRectToScreen(const DrawContext& context, Rect world);
// True when the quad lies wholly outside the logical screen, so drawing it can be skipped.
bool OffScreen(const Vertex (&quad)[4], Vector2 screen);

} // namespace RendererUtil

} // namespace Vexo
