#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace Vexo {

// Graphics on SDL2's 2D renderer. Triangles go through SDL_RenderGeometry; the logical screen
// (1280×720 until told otherwise) is letterboxed by SDL_RenderSetLogicalSize into whatever size is
// really drawn on.
class SdlGraphics final : public Graphics {
public:
    // SDL's software renderer on a w×h RGBA surface: no display and no SDL_Init needed. Returns
    // null (with a log line) if SDL cannot make it.
    static std::unique_ptr<SdlGraphics> CreateHeadless(int w = 1280, int h = 720);
    // A resizable window with a vsynced renderer (hardware if possible, else software). Initialises
    // SDL's video subsystem itself — reference counted, so a caller's own SDL_Init stays valid —
    // and shuts it down again when destroyed. Returns null (with a log line) on failure.
    static std::unique_ptr<SdlGraphics> CreateWindowed(const std::string& title, int windowW, int windowH,
                                                       bool fullscreen);
    // SDL's own words for the last failure, for a message to the player.
    static std::string LastError();
    ~SdlGraphics() override;

    TextureId CreateTexture(const Image& image) override;
    void UpdateTexture(TextureId texture, const Image& image) override;
    void DestroyTexture(TextureId texture) override;
    Vector2 TextureSize(TextureId texture) const override;

    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawQuad(TextureId texture, const Vertex (&corners)[4]) override;
    void SetClipRect(std::optional<Rect> logicalRect) override;
    void SetBlendAdditive(bool additive) override;
    Image ReadPixels() override;
    Image ReadOutput() override;
    void EndFrame() override;

    Vector2 LogicalSize() const override { return {static_cast<float>(logicalW_), static_cast<float>(logicalH_)}; }
    void SetLogicalSize(Vector2 size) override;
    Vector2 OutputSize() const override;
    Vector2 WindowToLogical(Vector2 windowPixel) const override;

    // The window for the platform's event code; null when headless.
    SDL_Window* Window() const { return window_; }
    // SDL's name of the renderer in use ("software", "opengl", ...).
    std::string RendererName() const;
    size_t TextureCount() const { return textures_.size(); }

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        int width = 0; // of the image given
        int height = 0;
        int storedWidth = 0; // of the SDL texture (see Uploadable)
        int storedHeight = 0;
    };

    SdlGraphics() = default;
    bool FinishSetup(); // logical size and the white texture, shared by both factories
    const Image& Uploadable(const Image& image, Image& storage) const;
    SDL_Texture* MakeSdlTexture(const Image& image, int* storedW = nullptr, int* storedH = nullptr) const;
    SDL_Texture* Resolve(TextureId texture) const;
    void SnapToPixels(Vertex (&quad)[4]) const;
    // Clips (to the clip rect, and on the software renderer to the screen), converts and draws;
    // every draw ends here.
    void Emit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Draws an untextured, evenly coloured upright rectangle as a fill; false when it is not one.
    bool FillPlain(const Vertex (&corners)[4]);

    int logicalW_ = 1280, logicalH_ = 720;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // headless target
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* white_ = nullptr;   // texture id 0
    bool ownsVideo_ = false;
    bool software_ = false; // SDL's software renderer, whose texture mapping needs the help below
    bool additive_ = false;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, TextureEntry> textures_;
    // The clip rect in logical pixels, applied to the triangles on the CPU: SDL 2.26's software
    // renderer drops textured rectangles under a clip whose visible part is under one texel.
    struct ClipBox {
        float x0, y0, x1, y1;
    };
    std::optional<ClipBox> clip_;
    void ClipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const ClipBox& box);
    int SoftwareSplitDepth(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) const;
    static bool IsUniformRect(std::span<const Vertex> vertices, std::span<const int> indices);
    void SplitTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int depth);
    void AddSplit(const Vertex& a, const Vertex& b, const Vertex& c, int depth);
    // Scratch buffers reused across draws.
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<Vertex> quadVertices_;
    std::vector<int> quadIndices_;
    std::vector<Vertex> clippedVertices_;
    std::vector<int> clippedIndices_;
    std::vector<Vertex> splitVertices_;
    std::vector<int> splitIndices_;
    std::vector<Vertex> polygon_, polygonScratch_;
};

} // namespace Vexo
