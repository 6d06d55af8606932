/*
 * Drives SDL's own renderer on the program's window, which shares one GL context with the
 * program's sprite batch. Pending sprites are flushed before SDL draws, each step that uses SDL's
 * renderer gives the context back through MakeCurrent, and presenting or destroying also calls
 * batch::Invalidate. Calls go Create, AddTexture, then per frame BeginFrame, any number of Draw
 * calls and EndFrame.
 */
#include "platform/sdl/reference_renderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/batch.h"
#include "platform/sdl/gl_context.h"

namespace plat::sdl {

// Kept out of the header so callers see no SDL type; AddTexture's results index textures.
struct ReferenceRenderer::State {
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    SDL_RendererInfo info{};
};

std::unique_ptr<ReferenceRenderer> ReferenceRenderer::Create() {
    SDL_Window* window = Window();
    // A pixel width of 0 is taken as no display open.
    if (!window || PixelWidth() == 0) return nullptr;
    batch::Flush();
    // Hints are read when the renderer is made, so they precede it; scale quality 0 gives the
    // nearest filtering the header promises.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        MakeCurrent();
        return nullptr;
    }
    std::unique_ptr<ReferenceRenderer> r(new ReferenceRenderer());
    r->state_ = std::make_unique<State>();
    r->state_->renderer = renderer;
    SDL_GetRendererInfo(renderer, &r->state_->info);
    // Swap interval 0 turns vsync off for the frames SDL presents.
    SDL_GL_SetSwapInterval(0);
    MakeCurrent();
    return r;
}

ReferenceRenderer::~ReferenceRenderer() {
    if (!state_) return;
    for (SDL_Texture* t : state_->textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(state_->renderer);
    MakeCurrent();
    batch::Invalidate();
}

int ReferenceRenderer::AddTexture(const Pixmap& pixels) {
    SDL_Texture* t = SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height());
    if (!t) {
        MakeCurrent();
        return -1;
    }
    SDL_UpdateTexture(t, nullptr, pixels.Bytes().data(), pixels.Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    state_->textures.push_back(t);
    MakeCurrent();
    // Draw indexes textures without a check, so it must only get an index returned here, never -1.
    return int(state_->textures.size()) - 1;
}

const char* ReferenceRenderer::DriverName() const { return state_->info.name; }

void ReferenceRenderer::BeginFrame() {
    batch::Flush();
    SDL_SetRenderDrawColor(state_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(state_->renderer);
}

void ReferenceRenderer::Draw(int texture, float x, float y, float w, float h, float degrees, int r,
                             int g, int b, float alpha) {
    SDL_Texture* t = state_->textures[size_t(texture)];
    SDL_SetTextureColorMod(t, Uint8(r), Uint8(g), Uint8(b));
    // Clamped to 0..1, then rounded: 0.5 gives 128.
    SDL_SetTextureAlphaMod(t, Uint8(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f));
    // Centred on (x, y): w 32 at x 100 starts at 84; the null centre turns it about the
    // rectangle's middle.
    const SDL_FRect dst{x - w * 0.5f, y - h * 0.5f, w, h};
    SDL_RenderCopyExF(state_->renderer, t, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
}

void ReferenceRenderer::EndFrame() {
    SDL_RenderPresent(state_->renderer);
    MakeCurrent();
    batch::Invalidate();
}

}  // namespace plat::sdl
