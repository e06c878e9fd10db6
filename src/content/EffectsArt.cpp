/*
 * Draws lamp and coin pictures pixel by pixel and assembles them into scene objects under a parent
 * the caller gives. Each drawing method turns a size in world units into a pixel count through
 * Pixels, then hands the sprite a matching pixels-per-unit so it comes out at the asked size. The
 * assembling methods create a child object, place it, add the component that runs the effect and
 * return that component, so the caller can finish setting it up.
 */
#include "content/EffectsArt.h"

#include <algorithm>
#include <cmath>

#include "anim/SceneCurve.h"
#include "content/GameArt.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "wins/CoinProcAnim.h"
#include "wins/LampsController.h"

namespace Vexo {

namespace {
constexpr float kPpu = 72.0f; // the machine camera's pixels per unit at 720 lines
constexpr int kTrailSamples = 48;

// Gives one and a half times the pixels the screen needs, and at least 8. A 0.36-unit lamp gets
// 0.36 * 72 * 1.5 = 38.9, rounded to 39 pixels.
int Pixels(float units) { return std::max(8, static_cast<int>(std::lround(units * kPpu * 1.5f))); }
} // namespace

SpritePtr EffectsArt::Lamp(float size, Color color) {
    const int n = Pixels(size);
    const float c = n / 2.0f, r = c - 1;
    Image image(n, n);
    ImageDraw::FillCircle(image, {c, c + r * 0.06f}, r, Color(0, 0, 0, 0.45f));
    ImageDraw::FillCircle(image, {c, c}, r, Color::FromHex(0xE0B050), Color::FromHex(0x6A4410));
    ImageDraw::FillCircle(image, {c, c}, r * 0.74f, Color::Lerp(color, Color::Black(), 0.55f),
                          Color::Lerp(color, Color::Black(), 0.8f));
    ImageDraw::FillCircle(image, {c - r * 0.25f, c - r * 0.28f}, r * 0.22f, Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0));
    // Dividing the real pixel count by the size absorbs the rounding and the 8-pixel floor, so the
    // sprite is exactly `size` units across whatever Pixels returned.
    return Sprite::FromImage(std::move(image), "lamp", n / size);
}

SpritePtr EffectsArt::LampLit(float size, Color color) {
    const int bulb = Pixels(size);
    const int n = bulb * 2;
    const float c = n / 2.0f, r = bulb / 2.0f - 1;
    Image image(n, n);
    ImageDraw::RadialGlow(image, {c, c}, c, color.WithAlpha(0.55f), 2.2f);
    ImageDraw::FillCircle(image, {c, c}, r * 0.8f, Color::Lerp(color, Color::White(), 0.75f), color);
    ImageDraw::RadialGlow(image, {c, c}, r * 0.9f, Color(1, 1, 1, 0.9f), 1.5f);
    // The image is twice the bulb's pixels and twice its units, which leaves the same pixels per
    // unit as Lamp. The lit bulb therefore covers the dark one when the sprites are swapped;
    // changing only one of the two factors would make lamps jump in size.
    return Sprite::FromImage(std::move(image), "lamp lit", n / (size * 2));
}

Prefab EffectsArt::WorldCoin(float size) {
    // The picture is drawn once, here, and the lambda keeps the sprite pointer, so coins made from
    // one prefab share a single image.
    const SpritePtr sprite = GameArt::Coin(Pixels(size), Pixels(size) / size);
    return Prefab{"Coin", [sprite](GameObject& root) {
                      SpriteRenderer& renderer = root.AddComponent<SpriteRenderer>(sprite);
                      renderer.sortingLayer = SortingLayer::Foreground;
                      renderer.sortingOrder = 20;
                  }};
}

LampsController& EffectsArt::LampRow(GameObject& parent, const std::string& name, Vector3 from, Vector3 to, int count,
                                     float lampSize, Color color, int sortingOrder) {
    GameObject& row = GameObject::Create(name, &parent);
    const SpritePtr dark = Lamp(lampSize, color);
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts a lamp on both ends: 14 lamps stand 1/13 of the way apart. A
        // single lamp would divide by zero, so it goes in the middle instead.
        const float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        GameObject& lamp = GameObject::Create(name + "_" + std::to_string(i + 1), &row);
        lamp.transform().SetLocalPosition(Vector3::Lerp(from, to, k));
        lamp.AddComponent<SpriteRenderer>(dark).sortingOrder = sortingOrder;
    }
    LampsController& lamps = row.AddComponent<LampsController>();
    lamps.lampOn = LampLit(lampSize, color);
    return lamps;
}

CoinProcAnim& EffectsArt::CoinFountain(GameObject& parent, const std::string& name, Vector3 localPosition,
                                       float coinSize) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    CoinProcAnim& fountain = object.AddComponent<CoinProcAnim>();
    // Two sizes, the second four fifths of the first, each with its own sprite.
    fountain.coinTemplates = {WorldCoin(coinSize), WorldCoin(coinSize * 0.8f)};
    fountain.coinsCount = 12;
    fountain.radius = 0.3f;
    fountain.gravity = 14.0f;
    // The two velocities mirror each other sideways and differ in height, so they span a fan from
    // a low throw on the left to a high one on the right.
    fountain.V01 = {-2.6f, 5.5f, 0};
    fountain.V02 = {2.6f, 9.0f, 0};
    fountain.lifeTime = 2.2f;
    fountain.maxDelay = 0.5f;
    return fountain;
}

SceneCurve& EffectsArt::Curve(GameObject& parent, const std::string& name, Vector3 localPosition,
                              std::vector<Vector3> handles, bool drawn) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(localPosition);
    SceneCurve& curve = object.AddComponent<SceneCurve>();
    curve.SetHandles(std::move(handles));
    if (drawn) {
        LineRenderer& trail = object.AddComponent<LineRenderer>();
        // The curve's points are relative to this object, as its handles are. Read as world
        // positions, the trail would be drawn away from the curve whenever the object isn't at the
        // origin.
        trail.useWorldSpace = false;
        trail.SetWidth(0.06f);
        trail.SetColors(Color(1, 0.85f, 0.4f, 0.15f), Color(1, 0.85f, 0.4f, 0.6f));
        trail.sortingOrder = 5;
        std::vector<Vector3> points;
        const float length = curve.Length();
        // The last point is asked for as the length itself: anything past it wraps to the start.
        for (int i = 0; i < kTrailSamples; ++i)
            points.push_back(curve.curve.GetPosition(length * static_cast<float>(i) / kTrailSamples));
        // The loop stops at 47/48 of the length, so this 49th point brings the trail to the last
        // handle.
        points.push_back(curve.curve.GetPosition(length));
        trail.SetPositions(std::move(points));
    }
    return curve;
}

} // namespace Vexo
