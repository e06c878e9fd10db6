/*
 * Checks the three ways of drawing a pay line (solid, dotted and gradient) against the path the
 * line should follow, its colour, its flashing and its burn, a timed showing that ends in a
 * callback. BuildWith hands a renderer template to a test machine, which makes one renderer for
 * each line; the tests fetch it with Renderer and compare it with ProbePath. The layout of the
 * dots and the gradient textures are tested without a machine, through static functions. The last
 * test draws real frames and reads pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/SpriteRenderer.h"
#include "wins/DotLineRenderer.h"
#include "wins/GradientLineRenderer.h"
#include "wins/LineCreator.h"
#include "wins/SolidLineRenderer.h"
#include "wins/WinMachine.h"

namespace Vexo::Testing {
namespace {

constexpr float kDt = 1 / 60.f;
// Middle, top and bottom rows, and a V from the top row down to the bottom one and back.
const std::vector<std::vector<int>> kLines{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}};

// With outline set, a second LineRenderer on a child object is handed over as the glow; without it
// addLineRenderer stays unset and the line is drawn alone.
Prefab SolidTemplate(bool outline) {
    return {"solid", [outline](GameObject& root) {
                auto& r = root.AddComponent<SolidLineRenderer>();
                r.width = 0.2f;
                r.sortingOrder = 50;
                r.sortingLayerID = 7;
                if (outline) r.addLineRenderer = Ref<LineRenderer>(GameObject::Create("outline", &root).AddComponent<LineRenderer>());
            }};
}

// The spacing of 2 has to match the one passed to DotPositions where the expected dots are worked
// out.
Prefab DotTemplate() {
    return {"dots", [](GameObject& root) { root.AddComponent<DotLineRenderer>().dotDistance = 2.0f; }};
}

Prefab GradientTemplate() {
    return {"gradient", [](GameObject& root) { root.AddComponent<GradientLineRenderer>(); }};
}

class LineRenderersTest : public WinMachineTest {
protected:
    void BuildWith(Prefab renderer, std::function<void()> more = nullptr) {
        MachineOptions o;
        o.lines = kLines;
        // The hook captures the template and the extra setup by value, so it does not depend on
        // the parameters of BuildWith.
        onBuild = [this, renderer, more] {
            lines->slotLineRendererTemplate = renderer;
            // Without this the lines could burn at the start and disturb the checks on visibility
            // and timing.
            lines->settings.burnLinesAtStart = false;
            for (int n = 1; n <= 4; ++n)
                lines->gameObject().children()[static_cast<size_t>(n - 1)]->GetComponent<LineBehavior>()->lineInfoColor =
                    Color(0.2f * n, 1, 0.5f, 1);
            // Runs last, so a test's own setup can override what was set above.
            if (more) more();
        };
        Build(o);
    }

    // T has to be the type the current template adds, since the result of the cast is dereferenced
    // without a check.
    template <class T> T& Renderer(int number) const { return *dynamic_cast<T*>(Line(number).sLR()); }

    // Through the line's probes, from the left edge of the first reel's window to the right edge
    // of the last one's.
    std::vector<Vector3> ProbePath(int number) const {
        std::vector<Vector3> path;
        for (const Ref<RayCaster>& p : Line(number).rayCasters) path.push_back(p->transform().position());
        // The two added ends take the height of the nearest probe, so the line enters and leaves
        // the window level. Five probes give a path of seven points.
        path.insert(path.begin(), {reels.front()->WindowRect().x, path.front().y, path.front().z});
        path.push_back({reels.back()->WindowRect().xMax(), path.back().y, path.back().z});
        return path;
    }

    // Rounds to whole frames: 0.5 s is 30 frames and 0.45 s is 27.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) engine.Step(kDt);
    }
};

// ---------------------------------------------------------------------------------------------
// Solid

TEST_F(LineRenderersTest, SolidLineFollowsTheProbesInTheLineColourWithAGlowBelow) {
    BuildWith(SolidTemplate(true));
    auto& solid = Renderer<SolidLineRenderer>(4);
    LineRenderer& main = *solid.lineRenderer;
    LineRenderer& outline = *solid.addLineRenderer;
    EXPECT_EQ(main.positions(), ProbePath(4));
    EXPECT_EQ(outline.positions(), ProbePath(4));
    EXPECT_FLOAT_EQ(main.startWidth, 0.2f);
    // The glow is three times as wide as the line: 0.2 gives 0.6.
    EXPECT_FLOAT_EQ(outline.startWidth, 0.6f);
    EXPECT_EQ(main.startColor, Line(4).lineInfoColor);
    EXPECT_EQ(outline.startColor, Line(4).lineInfoColor.WithAlpha(0.45f));
    EXPECT_GT(main.sortingOrder, 50);
    EXPECT_LE(main.sortingOrder, 60);
    // The glow keeps one order below its line so that it is drawn behind it, and it has to follow
    // when the order is changed later, as with 80 and 79 below.
    EXPECT_EQ(outline.sortingOrder, main.sortingOrder - 1);
    EXPECT_EQ(main.sortingLayer, 7);
    EXPECT_EQ(solid.colors.size(), 4u);
    EXPECT_FALSE(main.enabled()); // hidden until shown
    EXPECT_FALSE(outline.enabled());

    solid.SetLineRenderOrder(80);
    EXPECT_EQ(main.sortingOrder, 80);
    EXPECT_EQ(outline.sortingOrder, 79);
}

// Runs for 120 frames, two seconds, and counts the times the alpha drops below 0.4. wasLow makes a
// dip count once instead of once a frame, so two throbs give exactly 2.
TEST_F(LineRenderersTest, FlashingThrobsOncePerSecondAndStoppingRestoresTheColours) {
    BuildWith(SolidTemplate(true));
    auto& solid = Renderer<SolidLineRenderer>(1);
    solid.SetLineVisible(true);
    solid.LineFlashing(true);
    float lowest = 1, lowestOutline = 1;
    int fadeOuts = 0;
    bool wasLow = false;
    for (int i = 0; i < 120; ++i) {
        engine.Step(kDt);
        const float a = solid.lineRenderer->startColor.a;
        lowest = std::min(lowest, a);
        lowestOutline = std::min(lowestOutline, solid.addLineRenderer->startColor.a);
        if (a < 0.4f && !wasLow) ++fadeOuts;
        wasLow = a < 0.4f;
    }
    // Down to about a third, never out of sight.
    EXPECT_NEAR(lowest, 0.35f, 0.02f);
    // The throb multiplies the glow's own alpha instead of replacing it: 0.45 × 0.35 is about
    // 0.16.
    EXPECT_NEAR(lowestOutline, 0.45f * 0.35f, 0.02f);
    EXPECT_EQ(fadeOuts, 2);

    // The colours have to be back as soon as the call returns, with no frame in between. The half
    // second that follows would show a tween still writing to them.
    solid.LineFlashing(false);
    EXPECT_EQ(solid.lineRenderer->startColor, Line(1).lineInfoColor);
    EXPECT_EQ(solid.lineRenderer->endColor, Line(1).lineInfoColor);
    EXPECT_EQ(solid.addLineRenderer->startColor, Line(1).lineInfoColor.WithAlpha(0.45f));
    Run(0.5f);
    EXPECT_EQ(solid.addLineRenderer->startColor, Line(1).lineInfoColor.WithAlpha(0.45f));
    EXPECT_TRUE(solid.lineRenderer->enabled()); // flashing leaves the visibility alone
}

// The first 27 frames end just short of the delay, 30 frames. The count allows 15 or 16, as the
// frame in which the line appears or goes may fall on either side.
TEST_F(LineRenderersTest, SolidBurnShowsTheLineForFifteenFramesAfterItsDelay) {
    BuildWith(SolidTemplate(false));
    auto& solid = Renderer<SolidLineRenderer>(2);
    int completed = 0;
    solid.LineBurn(true, 0.5f, [&] { ++completed; });
    Run(0.45f);
    EXPECT_FALSE(solid.lineRenderer->enabled());
    int shown = 0;
    for (int i = 0; i < 40; ++i) {
        engine.Step(kDt);
        if (solid.lineRenderer->enabled()) ++shown;
    }
    EXPECT_GE(shown, 15);
    EXPECT_LE(shown, 16);
    EXPECT_FALSE(solid.lineRenderer->enabled());
    EXPECT_EQ(completed, 1);
}

// Run for the solid and the gradient renderer in turn. Deselecting the line does not call back by
// itself: the burn notices at the next frame, hides the line and completes, and the later half
// second shows that it completes only once.
TEST_F(LineRenderersTest, DeselectingDuringABurnEndsItAtTheNextFrame) {
    for (Prefab renderer : {SolidTemplate(false), GradientTemplate()}) {
        SCOPED_TRACE(renderer.name);
        BuildWith(renderer);
        SlotLineRenderer& r = *Line(3).sLR();
        int completed = 0;
        r.LineBurn(true, 0, [&] { ++completed; });
        engine.Step(kDt);
        engine.Step(kDt);
        const bool shownBefore = renderer.name == "solid" ? Renderer<SolidLineRenderer>(3).lineRenderer->enabled()
                                                          : Renderer<GradientLineRenderer>(3).lSRs[0]->gameObject().activeSelf();
        EXPECT_TRUE(shownBefore);
        controls->SetSelectedLinesCount(2, false); // line 3 goes
        ASSERT_FALSE(Line(3).IsSelected());
        EXPECT_EQ(completed, 0);
        engine.Step(kDt);
        EXPECT_EQ(completed, 1);
        const bool shownAfter = renderer.name == "solid" ? Renderer<SolidLineRenderer>(3).lineRenderer->enabled()
                                                         : Renderer<GradientLineRenderer>(3).lSRs[0]->gameObject().activeSelf();
        EXPECT_FALSE(shownAfter);
        Run(0.5f);
        EXPECT_EQ(completed, 1);
        // The machine has to be gone before the next pass builds another, so it is destroyed on
        // the spot and not at a later step. reels still refers to the old machine's reels and is
        // emptied with it.
        DestroyImmediate(slot->gameObject());
        reels.clear();
    }
}

// The second burn starts after 6 frames, while the first is still showing the line. The first must
// report completion by the next frame but leave the line visible, since it now belongs to the
// second; the line is hidden when the second burn ends.
TEST_F(LineRenderersTest, ALaterBurnTakesOverFromARunningOne) {
    BuildWith(SolidTemplate(false));
    auto& solid = Renderer<SolidLineRenderer>(1);
    int first = 0, second = 0;
    solid.LineBurn(true, 0, [&] { ++first; });
    Run(0.1f);
    solid.LineBurn(true, 0, [&] { ++second; });
    engine.Step(kDt);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(solid.lineRenderer->enabled()); // the first one's end does not hide the second
    Run(0.5f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(solid.lineRenderer->enabled());
}

// ---------------------------------------------------------------------------------------------
// Path

TEST_F(LineRenderersTest, APathOfTwoOrMoreHandlesReplacesTheProbes) {
    BuildWith(SolidTemplate(false), [this] {
        for (int n : {1, 2}) {
            GameObject& lineObject = *lines->gameObject().children()[static_cast<size_t>(n - 1)];
            auto& creator = lineObject.AddComponent<LineCreator>();
            creator.curveCreated = true;
            creator.handlesPositions = n == 1 ? std::vector<Vector3>{{0, 0, 0}, {5, 2, 0}, {10, 0, 0}}
                                              : std::vector<Vector3>{{3, 3, 0}};
        }
    });
    // Handles are relative to the line's own object, so its position is added to get the world
    // points.
    const Vector3 origin = Line(1).transform().position();
    EXPECT_EQ(Renderer<SolidLineRenderer>(1).lineRenderer->positions(),
              (std::vector<Vector3>{origin, origin + Vector3(5, 2, 0), origin + Vector3(10, 0, 0)}));
    EXPECT_EQ(Renderer<SolidLineRenderer>(2).lineRenderer->positions(), ProbePath(2)); // one handle: the probes
}

// ---------------------------------------------------------------------------------------------
// Dots

TEST(DotLineRendererLayout, DotsAreEvenlySpacedWithOneOnEveryPoint) {
    // Each segment is divided on its own, and the point two segments share gets one dot, not two:
    // in the third case (4, 0, 0) ends the first and starts the second. An empty path gives no
    // dots and a single point gives one.
    struct Case {
        std::vector<Vector3> path;
        std::vector<Vector3> dots;
    };
    const Case cases[] = {
        {{}, {}},
        {{{1, 1, 0}}, {{1, 1, 0}}},
        // 4 long: n = 2, one dot inside; 1 long (shorter than the spacing): its end points only.
        {{{0, 0, 0}, {4, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {5, 0, 0}}},
        // 6 long: n = 3.
        {{{0, 0, 0}, {0, 6, 0}}, {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}}},
        // A repeated point adds nothing.
        {{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {2, 0, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(DotLineRenderer::DotPositions(c.path, 2.0f), c.dots);
}

TEST_F(LineRenderersTest, DotsShowTheLineColourAndFlash) {
    BuildWith(DotTemplate());
    auto& dots = Renderer<DotLineRenderer>(1);
    const std::vector<Vector3> expected = DotLineRenderer::DotPositions(ProbePath(1), 2.0f);
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(dots.rend.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LT(Vector3::Distance(dots.rend[i]->transform().position(), expected[i]), 1e-4f);
        EXPECT_EQ(dots.rend[i]->color, Line(1).lineInfoColor);
        EXPECT_FALSE(dots.rend[i]->gameObject().activeSelf());
    }
    EXPECT_NE(dots.rend[0]->sprite, nullptr); // the generated dot

    dots.SetLineVisible(true);
    dots.LineFlashing(true);
    // Half a second is the bottom of the throb. Dots fade almost to nothing there, unlike the
    // solid line, which stops at about a third.
    Run(0.5f);
    EXPECT_LT(dots.rend[0]->color.a, 0.05f);
    dots.LineFlashing(false);
    EXPECT_EQ(dots.rend[0]->color, Line(1).lineInfoColor);
}

// The burn has four parts: dots appear a window at a time, the full line is held, a second pass
// hides them again, and after another wait the callback comes. The line needs more dots than one
// window, or the first check could not tell a started line from a finished one.
TEST_F(LineRenderersTest, DotBurnDrawsTheLineInAndThenErasesIt) {
    BuildWith(DotTemplate());
    auto& dots = Renderer<DotLineRenderer>(1);
    const int n = static_cast<int>(dots.rend.size());
    ASSERT_GT(n, DotLineRenderer::kBurnWindow);
    auto shown = [&] {
        int count = 0;
        for (const auto& d : dots.rend) count += d->gameObject().activeSelf() ? 1 : 0;
        return count;
    };
    int completed = 0;
    dots.LineBurn(true, 0, [&] { ++completed; });
    EXPECT_EQ(shown(), DotLineRenderer::kBurnWindow); // a window a frame
    // Rounds up, so a last window that is only partly filled still gets its frame: 11 dots at 4 a
    // frame would take (11 + 3) / 4 = 3 frames. The first window is shown by LineBurn itself, so
    // the loop starts at 1.
    const int frames = (n + DotLineRenderer::kBurnWindow - 1) / DotLineRenderer::kBurnWindow;
    for (int i = 1; i < frames; ++i) engine.Step(kDt);
    EXPECT_EQ(shown(), n);
    Run(1.45f);
    EXPECT_EQ(shown(), n); // held for 1.5 s
    // Passes the end of the hold, 0.05 s away, and leaves as many frames for erasing as drawing
    // took.
    Run(0.1f + frames * kDt);
    EXPECT_EQ(shown(), 0); // the second pass has erased it
    EXPECT_EQ(completed, 0);
    Run(1.6f);
    EXPECT_EQ(completed, 1);
}

// ---------------------------------------------------------------------------------------------
// Gradient

TEST(GradientLineRendererTextures, StripRowsAndDiscRingsFollowTheGradient) {
    // The gradient runs from opaque red to transparent blue, so both the red and the alpha show
    // how far along it a pixel was taken.
    const Gradient g{{{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 0)}}};
    std::shared_ptr<Texture> strip = std::make_shared<Texture>(Image(1, 1));
    const std::weak_ptr<Texture> old = strip;
    GradientLineRenderer::CreateLinearGradientTexture(g, strip);
    EXPECT_TRUE(old.expired()); // the old strip is let go, not drawn over
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->width(), 4096);
    ASSERT_EQ(strip->height(), 16);
    for (int y : {0, 5, 15}) {
        // The colour depends on the row alone: row 0 is the start, row 5 a third of the way and
        // row 15 the end, and the first and last column must agree. The tolerance of 1/255 is one
        // step of an 8-bit channel.
        const Color want = g.Evaluate(y / 15.0f);
        for (int x : {0, 4095}) {
            const Color got = strip->image().GetPixel(x, y);
            EXPECT_NEAR(got.r, want.r, 1 / 255.f + 1e-4f);
            EXPECT_NEAR(got.a, want.a, 1 / 255.f + 1e-4f);
        }
    }

    // Starts from an empty pointer, so the function has to work without an old texture to let go.
    std::shared_ptr<Texture> disc;
    GradientLineRenderer::CreateRadialGradientTexture(g, disc);
    ASSERT_EQ(disc->width(), 32);
    struct Pixel {
        int x, y;
        float t; // r / 15, or -1 outside the disc
    };
    // Distances are measured from pixel (16, 16). (16, 4) is 12 away, so t = 12 / 15 = 0.8; (31,
    // 16) is 15 away, on the rim; the corner (0, 0) is about 22.6 away, outside the disc, and must
    // be transparent.
    for (const Pixel p : {Pixel{16, 16, 0}, Pixel{16, 4, 12 / 15.f}, Pixel{31, 16, 1}, Pixel{0, 0, -1}}) {
        const Color got = disc->image().GetPixel(p.x, p.y);
        const Color want = p.t < 0 ? Color::White().WithAlpha(0) : g.Evaluate(p.t);
        EXPECT_NEAR(got.a, want.a, 1 / 255.f + 1e-4f) << p.x << "," << p.y;
        // Red is compared only where something is visible; at full transparency the alpha alone
        // matters.
        if (want.a > 0) {
            EXPECT_NEAR(got.r, want.r, 1 / 255.f + 1e-4f) << p.x << "," << p.y;
        }
    }
}

// Seven path points give six pieces and seven joints, thirteen sprites in rend. The pieces are the
// strips between neighbouring points, and the joints sit on the points themselves, where two
// strips meet at an angle.
TEST_F(LineRenderersTest, GradientLineHasASegmentPerStepAndAJointPerPoint) {
    BuildWith(GradientTemplate());
    auto& g = Renderer<GradientLineRenderer>(4);
    const std::vector<Vector3> path = ProbePath(4);
    ASSERT_EQ(g.lSRs.size(), path.size() - 1);
    ASSERT_EQ(g.dSRs.size(), path.size());
    ASSERT_EQ(g.rend.size(), g.lSRs.size() + g.dSRs.size());
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const SpriteRenderer& piece = *g.lSRs[i];
        const float length = Vector3::Distance(path[i], path[i + 1]);
        // A piece is as many pixels long as its segment has hundredths of a unit, cut to a whole
        // number: 4 units take 400 pixels.
        EXPECT_EQ(piece.sprite->rect().width, static_cast<float>(static_cast<int>(length * 100)));
        EXPECT_EQ(piece.sprite->rect().height, 16.0f);
        // The pivot is the middle of the left edge, so a piece placed on the start of its segment
        // and turned towards the next point reaches along it.
        EXPECT_EQ(piece.sprite->pivot(), Vector2(0, 0.5f));
        // From the segment's start to its end.
        Vector3 corners[4];
        piece.GetWorldCorners(corners);
        // Corners 0 and 3 are the two at the start of the piece, and 1 and 2 those at its end. The
        // midpoints lie on the centre line, and the distance from 0 to 3 is the drawn width.
        const Vector3 start = (corners[0] + corners[3]) * 0.5f, end = (corners[1] + corners[2]) * 0.5f;
        EXPECT_LT(Vector3::Distance(start, path[i]), 1e-3f);
        EXPECT_LT(Vector3::Distance(end, path[i + 1]), 1e-3f);
        EXPECT_NEAR(Vector3::Distance(corners[0], corners[3]), g.width, 1e-4f);
        EXPECT_EQ(piece.color, Line(4).lineInfoColor);
        EXPECT_FALSE(piece.gameObject().activeSelf());
    }
    for (size_t i = 0; i < path.size(); ++i) EXPECT_LT(Vector3::Distance(g.dSRs[i]->transform().position(), path[i]), 1e-4f);
    EXPECT_EQ(g.lineTexture, Renderer<GradientLineRenderer>(1).lineTexture); // one strip for all lines

    g.SetLineVisible(true);
    g.LineFlashing(true);
    Run(0.5f);
    EXPECT_LT(g.lSRs[0]->color.a, 0.05f);
    g.LineFlashing(false);
    // After flashing, each sprite must be back at the colour kept for it at the same index in
    // colors.
    for (size_t i = 0; i < g.rend.size(); ++i) EXPECT_EQ(g.rend[i]->color, g.colors[i]);
}

// ---------------------------------------------------------------------------------------------
// On screen

TEST_F(LineRenderersTest, TheReadyMadeTemplatesDrawTheLineAboveTheSymbols) {
    // Draws a frame with each ready-made template over dark grey symbols and looks at two pixels,
    // one on the line and one beside it. The grey of 0.2 is far from the line's red of 1, so a
    // line hidden behind the symbols fails the check.
    const Color symbolColour(0.2f, 0.2f, 0.2f, 1), lineColour(1, 0.5f, 0, 1);
    for (Prefab renderer : {SolidLineRenderer::Template(), DotLineRenderer::Template(), GradientLineRenderer::Template()}) {
        SCOPED_TRACE(renderer.name);
        engine.SetGraphics(SdlGraphics::CreateHeadless());
        BuildWith(renderer, [this, symbolColour] {
            Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
            camera.orthographicSize = 8;
            // The reels stand 4 apart from x = 0 to 16, so x = 8 centres the view on the middle
            // one.
            camera.transform().SetPosition({8, 0, 0});
            // Opaque symbols at the tiles' usual drawing order.
            const SpritePtr sprite = Sprite::FromImage(Image(313, 313, symbolColour), "symbol", 100);
            for (SlotIcon& icon : slot->slotIcons) icon.iconSprite = sprite;
            // The collider of 3.13 units matches the symbol picture, 313 pixels at 100 to the
            // unit. The drawing order of 10 is what the line has to beat.
            slot->tileTemplate = Prefab{"tile", [](GameObject& tile) {
                                            tile.AddComponent<SpriteRenderer>().sortingOrder = 10;
                                            tile.AddComponent<BoxCollider2D>().size = {3.13f, 3.13f};
                                            tile.AddComponent<SlotSymbol>();
                                        }};
        });
        Line(1).lineInfoColor = lineColour;
        // The renderer was created during the build with the colour set there, so it has to be
        // created again to take on the new one.
        Line(1).sLR()->Create(*lines, Line(1)); // again, with the colour changed
        Line(1).SetLineVisible(true);
        // On the middle row over reel 1's tile (a dot's place for the dotted line).
        Vector3 spot = Probe(1, 1).transform().position() + Vector3(0.9f, 0, 0);
        // A dotted line has gaps, so the spot moves to the dot within half a spacing of it; for
        // the other renderers it stays where it is.
        if (auto* dots = dynamic_cast<DotLineRenderer*>(Line(1).sLR()))
            for (const Ref<SpriteRenderer>& d : dots->rend)
                if (std::fabs(d->transform().position().x - spot.x) < dots->dotDistance / 2) spot = d->transform().position();
        // The frame has to be stepped before reading pixels, as the line was made visible only
        // just now.
        engine.Step(kDt);
        const Image frame = engine.graphics()->ReadPixels();
        const Vector3 p = Camera::main()->WorldToScreenPoint(spot);
        const Color seen = frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        // The line's colour, or lighter where a light core runs down its middle.
        for (const auto& [got, want] : {std::pair{seen.r, lineColour.r}, {seen.g, lineColour.g}, {seen.b, lineColour.b}}) {
            // The range runs from the plain colour to one well on the way to white. For the green
            // of 0.5 that is 0.4 to 0.5 + 0.5 × 0.6 + 0.1 = 0.9.
            EXPECT_GT(got, want - 0.1f);
            EXPECT_LT(got, want + (1 - want) * 0.6f + 0.1f);
        }
        // Next to the line the symbol shows.
        const Color beside = frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y) + 40);
        EXPECT_NEAR(beside.r, symbolColour.r, 0.1f);
        // As in the burn test above, the machine and the list of its reels must be gone before the
        // next template is built.
        DestroyImmediate(slot->gameObject());
        reels.clear();
    }
}

} // namespace
} // namespace Vexo::Testing
