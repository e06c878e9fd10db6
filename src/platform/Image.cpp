/*
 * Implements the in-memory picture: pixel access, PNG reading and writing through libpng,
 * blurring, resizing and compositing. Pixels are stored as bytes with straight alpha, so the
 * operations that average neighbours first multiply colour by alpha and divide it out again at the
 * end; otherwise the hidden colour of transparent pixels would bleed into the edges. Scaling
 * precomputes weights for each axis and then runs a horizontal and a vertical pass, and blurring
 * works one axis at a time as well. Both return new images, while the pixel writes, Fill and Blit
 * change the picture in place.
 */
#include "platform/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vexo {

namespace {

uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0; // also catches NaN
    if (v >= 1.0f) return 255;
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5, then 128.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Premultiplied float copy (r*a, g*a, b*a, a), the space where averaging pixels is correct.
std::vector<float> Premultiplied(const Image& image) {
    std::vector<float> out(image.pixels.size());
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = image.pixels[i + 3] / 255.0f;
        out[i + 0] = image.pixels[i + 0] / 255.0f * a;
        out[i + 1] = image.pixels[i + 1] / 255.0f * a;
        out[i + 2] = image.pixels[i + 2] / 255.0f * a;
        out[i + 3] = a;
    }
    return out;
}

Image FromPremultiplied(const std::vector<float>& data, int w, int h) {
    Image out(w, h);
    for (size_t i = 0; i < data.size(); i += 4) {
        const float a = data[i + 3];
        // Also keeps the lines below from dividing by zero.
        if (a <= 0.0f) continue; // stays transparent black
        out.pixels[i + 0] = ToByte(data[i + 0] / a);
        out.pixels[i + 1] = ToByte(data[i + 1] / a);
        out.pixels[i + 2] = ToByte(data[i + 2] / a);
        out.pixels[i + 3] = ToByte(a);
    }
    return out;
}

// Resampling weights for one axis: output pixel i reads inputs [first, first + count).
struct AxisTaps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // maxTaps per output pixel
    int maxTaps = 0;
};

// The scale is input pixels per output pixel. Going from 5 to 2 gives 2.5 and room for 4 taps:
// output 0 covers 0 to 2.5, reading inputs 0, 1 and 2 with weights 0.4, 0.4 and 0.2, and output 1
// covers 2.5 to 5 with 0.2, 0.4 and 0.4. Both sizes must be above zero, which Scaled checks before
// calling.
AxisTaps BuildTaps(int inSize, int outSize) {
    AxisTaps taps;
    taps.first.resize(outSize);
    taps.count.resize(outSize);
    const double scale = static_cast<double>(inSize) / outSize;
    if (scale > 1.0) {
        // Shrinking: each output pixel averages the input span it covers, partial pixels weighted.
        taps.maxTaps = static_cast<int>(std::ceil(scale)) + 1;
        taps.weights.assign(static_cast<size_t>(outSize) * taps.maxTaps, 0.0f);
        for (int i = 0; i < outSize; ++i) {
            const double start = i * scale, end = std::min<double>((i + 1) * scale, inSize);
            const int j0 = static_cast<int>(std::floor(start));
            const int j1 = std::min(inSize, static_cast<int>(std::ceil(end)));
            taps.first[i] = j0;
            // The cap keeps the weights of this output pixel inside its own maxTaps slots, should
            // rounding widen the span.
            taps.count[i] = std::min(j1 - j0, taps.maxTaps);
            for (int k = 0; k < taps.count[i]; ++k) {
                const double lo = std::max(start, static_cast<double>(j0 + k));
                const double hi = std::min(end, static_cast<double>(j0 + k + 1));
                taps.weights[static_cast<size_t>(i) * taps.maxTaps + k] = static_cast<float>((hi - lo) / scale);
            }
        }
    } else {
        // Growing (or same size): bilinear between the two nearest input centres.
        taps.maxTaps = 2;
        taps.weights.assign(static_cast<size_t>(outSize) * 2, 0.0f);
        for (int i = 0; i < outSize; ++i) {
            // Maps the output pixel's centre to input coordinates. Going from 2 to 4, output 1
            // lands at 1.5 * 0.5 - 0.5 = 0.25, so it takes 0.75 of input 0 and 0.25 of input 1.
            const double centre = (i + 0.5) * scale - 0.5;
            int j0 = static_cast<int>(std::floor(centre));
            double f = centre - j0;
            // Beyond the first or last input centre the edge pixel is used alone; a count of 1
            // then stops Scaled from reading past the row.
            if (j0 < 0) { j0 = 0; f = 0; }
            if (j0 >= inSize - 1) { j0 = inSize - 1; f = 0; }
            taps.first[i] = j0;
            taps.count[i] = f > 0 ? 2 : 1;
            taps.weights[static_cast<size_t>(i) * 2] = static_cast<float>(1 - f);
            taps.weights[static_cast<size_t>(i) * 2 + 1] = static_cast<float>(f);
        }
    }
    return taps;
}

} // namespace

Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    // resize has already zeroed the bytes, so a clear fill needs no second pass.
    if (fill != Color::Clear()) Fill(fill);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = PixelData(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = PixelData(x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void Image::Fill(Color color) {
    const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], px, 4);
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (Empty()) {
        SetError(error, "cannot save an empty image to '" + path + "'");
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), width * 4, nullptr)) {
        SetError(error, "cannot write PNG '" + path + "': " + png.message);
        png_image_free(&png);
        return false;
    }
    png_image_free(&png);
    return true;
}

// Works in two steps because the size is known only after the header is read: the first call fills
// in width and height, the image is allocated from them, and the second call decodes into it.
// Setting the format in between makes libpng convert to RGBA8.
std::optional<Image> Image::LoadPng(const std::string& path, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        SetError(error, "cannot read PNG '" + path + "': " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), image.width * 4, nullptr)) {
        SetError(error, "cannot decode PNG '" + path + "': " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

Image Image::Blurred(int radiusX, int radiusY) const {
    radiusX = std::max(0, radiusX);
    radiusY = std::max(0, radiusY);
    if (Empty() || (radiusX == 0 && radiusY == 0)) return *this;

    // Premultiplied channels scaled to 0..65025 keep precision for faint pixels in integer sums.
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<uint32_t> a(count * 4), b(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t alpha = pixels[i * 4 + 3];
        a[i * 4 + 0] = pixels[i * 4 + 0] * alpha;
        a[i * 4 + 1] = pixels[i * 4 + 1] * alpha;
        a[i * 4 + 2] = pixels[i * 4 + 2] * alpha;
        a[i * 4 + 3] = alpha * 255;
    }

    // One running-sum box pass along lines of `length` samples `step` apart.
    auto pass = [](const std::vector<uint32_t>& src, std::vector<uint32_t>& dst, int lines, int length,
                   size_t lineStride, size_t step, int radius) {
        // The divisor is the full window even near the ends, which is what makes the outside count
        // as transparent. With radius 1, samples 300, 0, 0 become 100, 100, 0.
        const uint64_t window = 2 * static_cast<uint64_t>(radius) + 1;
        for (int line = 0; line < lines; ++line) {
            const size_t base = line * lineStride;
            for (int c = 0; c < 4; ++c) {
                uint64_t sum = 0;
                for (int k = 0; k <= std::min(radius, length - 1); ++k) sum += src[base + k * step + c];
                for (int i = 0; i < length; ++i) {
                    dst[base + i * step + c] = static_cast<uint32_t>((sum + window / 2) / window);
                    // Sliding by one adds a sample and drops another, so the cost per sample does
                    // not grow with the radius.
                    const int enter = i + radius + 1, leave = i - radius;
                    if (enter < length) sum += src[base + enter * step + c];
                    if (leave >= 0) sum -= src[base + leave * step + c];
                }
            }
        }
    };
    if (radiusX > 0) {
        // Rows are the lines here and columns below, hence the exchanged strides. Each swap leaves
        // the latest result in `a`, whichever passes ran.
        pass(a, b, height, width, static_cast<size_t>(width) * 4, 4, radiusX);
        std::swap(a, b);
    }
    if (radiusY > 0) {
        pass(a, b, width, height, 4, static_cast<size_t>(width) * 4, radiusY);
        std::swap(a, b);
    }

    Image out(width, height);
    for (size_t i = 0; i < count; ++i) {
        // Alpha is divided back out, rounding to nearest. Colour 200 at alpha 128 is held as 25600
        // with alpha 32640, and (25600 * 255 + 16320) / 32640 gives 200. The product fits 32 bits,
        // as 65025 * 255 is about 16.6 million.
        const uint32_t alpha = a[i * 4 + 3]; // 0..65025
        if (alpha == 0) continue;
        for (int c = 0; c < 3; ++c)
            out.pixels[i * 4 + c] = static_cast<uint8_t>(std::min<uint32_t>(255, (a[i * 4 + c] * 255u + alpha / 2) / alpha));
        out.pixels[i * 4 + 3] = static_cast<uint8_t>((alpha + 127) / 255);
    }
    return out;
}

Image Image::Scaled(int w, int h) const {
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == width && h == height) return *this;
    if (Empty() || w == 0 || h == 0) return Image(w, h);

    const std::vector<float> src = Premultiplied(*this);
    const AxisTaps tx = BuildTaps(width, w), ty = BuildTaps(height, h);

    // Already w wide but still the source height; the second pass below then mixes whole rows.
    std::vector<float> rows(static_cast<size_t>(w) * height * 4, 0.0f);
    for (int y = 0; y < height; ++y) {
        const float* in = &src[static_cast<size_t>(y) * width * 4];
        float* out = &rows[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            const float* wt = &tx.weights[static_cast<size_t>(x) * tx.maxTaps];
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < tx.count[x]; ++k) {
                const float* p = in + static_cast<size_t>(tx.first[x] + k) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * wt[k];
            }
            std::memcpy(out + static_cast<size_t>(x) * 4, acc, sizeof acc);
        }
    }
    std::vector<float> result(static_cast<size_t>(w) * h * 4, 0.0f);
    for (int y = 0; y < h; ++y) {
        const float* wt = &ty.weights[static_cast<size_t>(y) * ty.maxTaps];
        float* out = &result[static_cast<size_t>(y) * w * 4];
        for (int k = 0; k < ty.count[y]; ++k) {
            const float* in = &rows[static_cast<size_t>(ty.first[y] + k) * w * 4];
            for (int i = 0; i < w * 4; ++i) out[i] += in[i] * wt[k];
        }
    }
    return FromPremultiplied(result, w, h);
}

void Image::Blit(const Image& src, int x, int y, Color tint) {
    const float tintRgb[3] = {tint.r, tint.g, tint.b};
    // Clips to this picture, so src may hang over its sides: at x = -3 drawing starts at column 0
    // and reads src from column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    for (int py = y0; py < y1; ++py) {
        const uint8_t* s = src.PixelData(x0 - x, py - y);
        uint8_t* d = PixelData(x0, py);
        for (int px = x0; px < x1; ++px, s += 4, d += 4) {
            const float sa = s[3] / 255.0f * tint.a;
            if (sa <= 0.0f) continue;
            const float da = d[3] / 255.0f;
            // Both alphas at 0.5 give outA 0.75 and keep 0.25, so the source counts for two thirds
            // of the colour. Dividing by outA returns to straight alpha and cannot hit zero, since
            // sa is above 0 here.
            const float outA = sa + da * (1.0f - sa);
            const float keep = da * (1.0f - sa);
            for (int c = 0; c < 3; ++c) {
                const float sc = s[c] / 255.0f * tintRgb[c];
                d[c] = ToByte((sc * sa + d[c] / 255.0f * keep) / outA);
            }
            d[3] = ToByte(outA);
        }
    }
}

} // namespace Vexo
