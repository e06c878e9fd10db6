/*
 * Lays out a string, renders it to a texture and draws that texture as one or more quads. Refresh
 * does the layout: it wraps the text, picks the font size and caches the result under a key of the
 * inputs that affect it. The size and text getters and DrawGraphic call it first, so they read a
 * current layout. Rendering waits for DrawGraphic, which redoes it after a layout change, so
 * asking for a size costs no raster. preferredSize measures on its own and leaves the cache alone.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/ui/RectTransform.h"

namespace Vexo {

namespace {
// Column and Row rely on the anchor values running row by row, three to a row: 5 gives column 2
// and row 1, right and middle.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; } // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

// Neighbouring separators give empty parts and an empty string gives one empty part, so blank
// lines survive wrapping.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Code points of a UTF-8 string, each as its bytes.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a code point and join the previous entry; other
        // bytes start a new one. This keeps a cut from splitting a character.
        if (out.empty() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            out.emplace_back(1, s[i]);
        else
            out.back() += s[i];
    }
    return out;
}
} // namespace

// Fills lines greedily, measuring each candidate line as a whole. A paragraph that is too wide is
// rebuilt from its words, so runs of spaces in it shrink to one.
std::string UiText::Wrap(const std::string& source, int size, float width) {
    Fonts& fonts = Engine::Instance().fonts();
    auto fits = [&](const std::string& s) { return fonts.MeasureText(s, size, bold).x <= width; };
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(source, '\n')) {
        if (fits(paragraph)) { // as written, spaces and all
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        for (const std::string& word : Split(paragraph, ' ')) {
            if (word.empty()) continue;
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            line.clear();
            if (fits(word)) {
                line = word;
                continue;
            }
            // A word longer than the line is cut where it no longer fits.
            for (const std::string& cp : CodePoints(word)) {
                // An empty line takes a code point even when it is too wide, so a very narrow
                // element still gets one per line. The rest of the word stays in line, and the
                // next word may join it.
                if (!line.empty() && !fits(line + cp)) {
                    lines.push_back(line);
                    line.clear();
                }
                line += cp;
            }
        }
        lines.push_back(line);
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

void UiText::Refresh(Vector2 rectSize) {
    Key key;
    key.text = text;
    key.fontSize = std::max(1, fontSize);
    key.minFontSize = std::clamp(minFontSize, 1, key.fontSize);
    key.bold = bold;
    key.wrap = wrap;
    key.bestFit = bestFit;
    // The column is part of the key because it is rendered into the texture; the row matters only
    // for placing the quad.
    key.align = Column(alignment);
    // A dimension that cannot affect the layout is stored as -1, so resizing the element does not
    // force a new layout.
    key.width = (wrap || bestFit) ? rectSize.x : -1;
    key.height = bestFit ? rectSize.y : -1;
    if (valid_ && key == key_) return;

    Fonts& fonts = Engine::Instance().fonts();
    const bool wraps = wrap && key.width > 0;
    auto layout = [&](int size) { return wraps ? Wrap(text, size, key.width) : text; };
    int size = key.fontSize;
    if (bestFit) {
        auto fitsAt = [&](int s) {
            const Vector2 block = fonts.MeasureText(layout(s), s, bold);
            return block.x <= rectSize.x && block.y <= rectSize.y;
        };
        if (!fitsAt(size)) {
            // The largest size that fits, by halving the range between the bounds.
            int lo = key.minFontSize, hi = size - 1;
            size = key.minFontSize;
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                if (fitsAt(mid)) {
                    size = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
    }
    wrapped_ = layout(size);
    resolvedSize_ = size;
    blockSize_ = text.empty() ? Vector2{} : fonts.MeasureText(wrapped_, size, bold);
    key_ = std::move(key);
    valid_ = true;
    rasterValid_ = false;
}

// Measures at the full fontSize, ignoring bestFit, and wraps at the element's current width.
Vector2 UiText::preferredSize() {
    const Vector2 size = rectTransform().size();
    if (text.empty()) return {};
    const std::string lines = wrap && size.x > 0 ? Wrap(text, std::max(1, fontSize), size.x) : text;
    return Engine::Instance().fonts().MeasureText(lines, std::max(1, fontSize), bold);
}

int UiText::resolvedFontSize() {
    Refresh(rectTransform().size());
    return resolvedSize_;
}

std::string UiText::WrappedText() {
    Refresh(rectTransform().size());
    return wrapped_;
}

void UiText::DrawGraphic(const DrawArgs& args) {
    Refresh({args.rect.width, args.rect.height});
    if (text.empty() || blockSize_.x <= 0 || blockSize_.y <= 0) return;
    if (!rasterValid_) {
        static constexpr TextAlign kAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
        Image image = Engine::Instance().fonts().RenderText(wrapped_, resolvedSize_, bold, kAlign[key_.align]);
        if (texture_)
            texture_->SetImage(std::move(image));
        else
            texture_ = std::make_shared<Texture>(std::move(image), "text");
        rasterValid_ = true;
    }
    // Placement uses the rendered texture's size, so the quad shows the texture unscaled in local
    // units.
    const Vector2 block{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    const Rect& r = args.rect;
    const int col = Column(alignment), row = Row(alignment);
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - block.x) / 2 : r.xMax() - block.x;
    // top is the block's upper edge, as y runs up: a block 40 high centred in a rectangle from -50
    // to 50 starts at 20.
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + block.y) / 2 : r.y + block.y;

    // Unscaled, unrotated text lands on whole pixels so the glyphs stay crisp.
    const Matrix4& m = args.toScreen;
    if (std::fabs(m.m[0][1]) < 1e-4f && std::fabs(m.m[1][0]) < 1e-4f && std::fabs(std::fabs(m.m[0][0]) - 1) < 1e-4f &&
        std::fabs(std::fabs(m.m[1][1]) - 1) < 1e-4f) {
        const Vector2 screen = m.MultiplyPoint({x, top, 0}).XY();
        // The scale here is 1 or -1, so multiplying by it turns the screen correction back into
        // local units, even where the axis is flipped.
        x += (std::round(screen.x) - screen.x) * m.m[0][0];
        top += (std::round(screen.y) - screen.y) * m.m[1][1];
    }

    const TextureId id = texture_->Id(args.graphics);
    auto quad = [&](Vector2 offset, Color c) {
        const float x0 = x + offset.x, y1 = top + offset.y, x1 = x0 + block.x, y0 = y1 - block.y;
        const Vertex v[4] = {MakeVertex(m, {x0, y1}, c, {0, 0}), MakeVertex(m, {x1, y1}, c, {1, 0}),
                             MakeVertex(m, {x1, y0}, c, {1, 1}), MakeVertex(m, {x0, y0}, c, {0, 1})};
        args.graphics.DrawQuad(id, v);
    };
    const Color main = DrawColor(args.alpha);
    const float fade = main.a; // the effects fade with the text
    // Later quads cover earlier ones, so the shadow goes first, then the outline, then the text.
    // At a fade of 0.5 a shadow of alpha 0.5 is drawn at 0.25.
    if (shadow) quad(shadowOffset, shadowColor.WithAlpha(shadowColor.a * fade));
    if (outline && outlineWidth > 0) {
        const Color c = outlineColor.WithAlpha(outlineColor.a * fade);
        // The factor is about 1 / √2, which puts the diagonal copies as far out as the straight
        // ones: a width of 2 gives offsets of about 1.41 on both axes.
        const float w = outlineWidth, d = outlineWidth * 0.7071f;
        for (Vector2 o : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{d, d}, Vector2{-d, d},
                          Vector2{d, -d}, Vector2{-d, -d}})
            quad(o, c);
    }
    quad({}, main);
}

} // namespace Vexo
