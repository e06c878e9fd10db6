#pragma once
#include <span>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace Vexo {

// Antialiased drawing by code into an Image, for the art made at start (panels, buttons, lamps,
// coins). Coordinates are in pixels with (0, 0) the top-left corner of the picture; pixel (x, y)
// covers [x, x+1) × [y, y+1), so FillRect({0, 0, 4, 4}) fills exactly the 4×4 pixels in the corner.
// Everything blends alpha-over onto what is already there; parts outside the picture are cut off.
namespace ImageDraw {

void FillRect(Image& image, Rect rect, Color color);
// Vertical gradient, top edge → bottom edge.
void FillRect(Image& image, Rect rect, Color top, Color bottom);

// Corners of the given radius (clamped to half the shorter side).
void FillRoundedRect(Image& image, Rect rect, float radius, Color color);
void FillRoundedRect(Image& image, Rect rect, float radius, Color top, Color bottom);
// A border of the given width lying inside rect, so a framed panel keeps its size.
void StrokeRoundedRect(Image& image, Rect rect, float radius, float width, Color color);

void FillCircle(Image& image, Vector2 centre, float radius, Color color);
// Radial gradient: inner at the centre → outer at the rim.
void FillCircle(Image& image, Vector2 centre, float radius, Color inner, Color outer);
// The ellipse inscribed in bounds.
void FillEllipse(Image& image, Rect bounds, Color color);
void FillEllipse(Image& image, Rect bounds, Color inner, Color outer);
// A ring of the given width centred on the radius.
void StrokeCircle(Image& image, Vector2 centre, float radius, float width, Color color);

// Soft light: full colour at the centre fading to nothing at radius; alpha = (1 - d/r)^falloff.
void RadialGlow(Image& image, Vector2 centre, float radius, Color color, float falloff = 2.0f);

// Any simple or self-intersecting polygon (non-zero winding), convex or concave. Fewer than three
// points draw nothing.
void FillPolygon(Image& image, std::span<const Vector2> points, Color color);

// A line with round ends.
void DrawLine(Image& image, Vector2 from, Vector2 to, float thickness, Color color);

} // namespace ImageDraw

} // namespace Vexo
