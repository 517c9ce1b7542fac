#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace ld {

class Node;
class Texture;

/// Draws scenes into an SDL renderer (a window's or a software one): clears the target to
/// black, so the letterbox bars stay black, builds the frame's triangles and submits them,
/// one SDL_RenderGeometry call per texture batch. Pictures are uploaded on first use and
/// their GPU copies live as long as the picture.
class SdlCanvas {
public:
    static constexpr Size kDesignSize{800, 480};

    /// Does not take the renderer; destroy the canvas before it.
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    struct FrameStats {
        size_t quads = 0;
        size_t culled = 0;
        /// SDL_RenderGeometry calls.
        size_t submissions = 0;
        /// With skipUnchanged: the frame was the one drawn before, and nothing was drawn.
        bool unchanged = false;
    };

    /// Draws the tree under root (nothing but the black clear when null) over a target of
    /// the given pixel size. Does not present.
    FrameStats drawScene(Node* root, int targetWidth, int targetHeight);

    /// When on, drawScene leaves the target alone if the frame's triangles, pictures and
    /// target size are those of the frame it drew last (the target then still shows it).
    void setSkipUnchanged(bool skip) { m_skipUnchanged = skip; }
    /// The next frame is drawn whatever it holds (the target lost its pixels).
    void invalidate() { m_previous.valid = false; }

    /// The surface a software renderer made with SDL_CreateSoftwareRenderer draws into (a
    /// window's software renderer finds its own), so that shades over it are darkened in place.
    void setTargetSurface(SDL_Surface* target) { m_target = target; }

    /// Darkens `rect` (target pixels, clipped to `clip` and the surface) of an ARGB8888 or
    /// RGB888 surface exactly as SDL's software renderer blends black of opacity `alpha` over
    /// it, several times faster. False (nothing done) for any other format.
    static bool darken(SDL_Surface* surface, const Rect& rect, const Rect& clip, uint8_t alpha);

    [[nodiscard]] const Viewport& viewport() const { return m_viewport; }
    [[nodiscard]] SDL_Renderer* renderer() const { return m_renderer; }

    /// The canvas's side of its uploads (kept private to the .cpp).
    struct Uploads;

    /// A picture's upload for this canvas (private to the .cpp).
    struct Upload;

private:
    size_t fillRects(const SDL_Vertex* vertices, int count);
    bool darkenInPlace(const SDL_Vertex* quad);
    Upload* uploaded(Texture& picture);
    void makeRoomForTurnedCopies(const Texture& picture, Upload& upload, float area);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_target = nullptr;
    // SDL's software renderer gets pictures with their mirror beside them.
    bool m_software = false;
    std::vector<Vertex> m_scratch;
    std::vector<uint8_t> m_turnPixels;
    uint32_t m_frame = 0;
    std::shared_ptr<Uploads> m_uploads;
    SceneRenderer m_scene;
    DrawList m_list;
    Viewport m_viewport;

    // What the last drawn frame held, to tell an unchanged one.
    struct Previous {
        bool valid = false;
        int width = 0;
        int height = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // Per batch: its picture's serial (0 for colour), vertex and index range, sampling.
        std::vector<uint64_t> batches;
    };
    [[nodiscard]] bool sameAsPrevious(int width, int height) const;
    void rememberFrame(int width, int height);
    bool m_skipUnchanged = false;
    Previous m_previous;
    std::vector<uint64_t> m_packed;
};

}  // namespace ld
