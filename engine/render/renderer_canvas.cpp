// A window redraws only the part of its picture a frame changes: a frame that moves one small
// thing (a scrolling line, a ticking counter) draws the layers under it there instead of every
// layer of the screen, which on a GL driver that rasterises on the CPU is most of a frame's
// cost. Where the window can show a part on its own (SDL's software renderer draws into the
// window's surface, which keeps its pixels; some GL drivers copy a part of the back buffer),
// only that part is drawn and shown; elsewhere the picture is kept in a target texture (the
// canvas), the part redrawn in it and the whole copied to the window.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/part_present.h"
#include "engine/render/renderer.h"
#include "engine/render/shown_frame.h"

namespace eng {

namespace {

// Past this share of the window a partial redraw saves little over a whole one.
constexpr int kWholeRedrawPercent = 60;

std::uint8_t colourByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

bool Renderer::partShowable() {
    if (options_.headless || !renderer_) return false;
    if (!partPresent_) partPresent_ = std::make_unique<PartPresent>(window_, software_);
    return partPresent_->usable();
}

bool Renderer::canvasReady() {
    if (options_.headless || software_ || !renderer_ || partShowable()) return false;
    if (canvas_ && canvasWidth_ == width_ && canvasHeight_ == height_) return true;
    releaseCanvas();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
        return false;
    const Uint32 format = info.num_texture_formats > 0
                              ? info.texture_formats[0]
                              : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    canvas_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!canvas_) return false;
    // Copied one texel to one pixel, replacing what the window held.
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest);
    canvasWidth_ = width_, canvasHeight_ = height_;
    shown_->forget();  // a new canvas holds nothing yet
    return true;
}

void Renderer::DestroyTexture::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

void Renderer::releaseCanvas() {
    canvas_.reset();
    canvasWidth_ = canvasHeight_ = 0;
}

void Renderer::toCanvas(bool on) {
    SDL_SetRenderTarget(renderer_, on ? canvas_.get() : nullptr);
}

void Renderer::drawPart(const PixelBox& box) {
    const SDL_Rect clip{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    partClip_ = box;
    // The clear colour under the clip (a clear would cover the whole target).
    const Color& c = options_.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colourByte(c.r), colourByte(c.g), colourByte(c.b),
                           colourByte(c.a));
    SDL_RenderFillRect(renderer_, &clip);
    const auto& items = queue_.items();
    const float h = static_cast<float>(height_);
    for (std::uint32_t i : queue_.order())
        for (const DrawBatch& batch : items[i].batches)
            if (box.overlaps(batchBounds(batch, h, effectReach(batch))))
                drawOne(batch, pendingTime_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    partClip_ = {};
}

bool Renderer::outsidePart(const Vertex* three) const {
    if (partClip_.empty()) return false;
    // Neither planned nor handed to SDL: it changes no pixel of the part.
    float x0 = three[0].pos.x, x1 = x0, y0 = three[0].pos.y, y1 = y0;
    for (int k = 1; k < 3; ++k) {
        x0 = std::min(x0, three[k].pos.x), x1 = std::max(x1, three[k].pos.x);
        y0 = std::min(y0, three[k].pos.y), y1 = std::max(y1, three[k].pos.y);
    }
    // Vertices have y up from the bottom; the part has it down from the top.
    const float h = static_cast<float>(height_);
    // Far off-target geometry stays far off without overflowing an int.
    auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    const PixelBox box{px(std::floor(x0)), px(std::floor(h - y1)), px(std::ceil(x1)),
                       px(std::ceil(h - y0))};
    return !box.overlaps(partClip_);
}

bool Renderer::copyFitsPart(const CopyPlan& plan) const {
    // A copy blended here is cut to the part by its own picks.
    if (partClip_.empty() || plan.fill || plan.own) return true;
    // SDL clips a scaled copy by working out a source rectangle for what is left, which picks
    // other texels than the whole copy does: one crossing the part's edge is filled instead.
    // Unscaled copies and filled rectangles are clipped to the same pixels.
    if (copyX_.span == copyX_.pixels && copyY_.span == copyY_.pixels) return true;
    const PixelBox dst{copyX_.dst, copyY_.dst, copyX_.dst + copyX_.pixels,
                       copyY_.dst + copyY_.pixels};
    const bool inside = dst.x0 >= partClip_.x0 && dst.y0 >= partClip_.y0 &&
                        dst.x1 <= partClip_.x1 && dst.y1 <= partClip_.y1;
    return inside || !dst.overlaps(partClip_);
}

bool Renderer::drawChangedPart(bool overlaysKnown) {
    const bool showsPart = partShowable();
    if (!showsPart && (!onCanvas() || canvasWidth_ != width_ || canvasHeight_ != height_))
        return false;
    PixelBox box;
    if (!shown_->damage(queue_, pendingTime_, width_, height_, box)) return false;
    if (box.area() * 100 > width_ * height_ * kWholeRedrawPercent) return false;
    const bool sameOverlays = overlaysKnown && shown_->overlaysMatch(overlayDigests_);
    if (box.empty() && sameOverlays) {
        ++unchanged_;  // only what lies off the window changed
        return true;
    }
    if (showsPart) {
        // The window shows everything outside the part already; what the back buffer holds
        // there does not matter. Changed overlays may lie anywhere: drawn whole.
        if (!sameOverlays) return false;
        drawPart(box);
        for (auto& o : overlays_) o.draw();
        partDue_.add(box);
        // The software renderer's window surface holds the whole picture; a GL back buffer
        // only the part, so a read draws it all again.
        backHolds_ = software_;
    } else {
        if (!box.empty()) {
            toCanvas(true);
            drawPart(box);
            toCanvas(false);
        }
        composite();
        wholeDue_ = true;
        backHolds_ = true;
    }
    ++partial_;
    ++rasterised_;
    presentDue_ = true;
    return true;
}

bool Renderer::presentPart() {
    const PixelBox part = partDue_;
    const bool whole = wholeDue_;
    partDue_ = {};
    wholeDue_ = false;
    if (whole || part.empty() || !partPresent_ || !partPresent_->usable()) return false;
    SDL_RenderFlush(renderer_);
    partPresent_->show(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0, height_);
    return true;
}

void Renderer::windowResized() {
    shown_->forget();
    // SDL's software renderer gets the window's new surface before it draws again.
    resizeSwapDue_ = !software_;
}

void Renderer::swapped() {
    if (!resizeSwapDue_) return;
    resizeSwapDue_ = false;
    shown_->forget();
}

void Renderer::composite() {
    SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
    for (auto& o : overlays_) o.draw();
}

}  // namespace eng
