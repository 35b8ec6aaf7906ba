/*
 * Copies rectangular RGBA8 blocks out of and into a texture. Callers place the rectangle from the
 * bottom-left corner, while texture and block both store rows top to bottom, so the two copies
 * share one row flip. Pixels outside the texture are skipped.
 */
#include "engine/assets/types.h"

#include <algorithm>

namespace eng {

std::vector<std::uint8_t> Texture::getPixels(int x, int y, int w, int h) const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(0, w) * std::max(0, h) * 4), 0);
    const auto& px = readPixels();
    // Without a full set of CPU pixels the block goes back all zero, still w * h * 4 bytes long.
    if (px.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return out;
    for (int row = 0; row < h; ++row) {
        // With height 4, y 1 and h 2, row 0 reads stored row 2 and lands in block row 1, its last.
        int srcY = height - 1 - (y + row);  // bottom-left origin to top-down storage
        if (srcY < 0 || srcY >= height) continue;
        for (int col = 0; col < w; ++col) {
            int srcX = x + col;
            if (srcX < 0 || srcX >= width) continue;
            auto src = static_cast<std::size_t>((srcY * width + srcX) * 4);
            auto dst = static_cast<std::size_t>(((h - 1 - row) * w + col) * 4);
            std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(src), 4,
                        out.begin() + static_cast<std::ptrdiff_t>(dst));
        }
    }
    return out;
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<std::uint8_t>& block) {
    if (block.size() < static_cast<std::size_t>(w * h * 4)) return;
    // Must run before reload is cleared: a partial write needs the released pixels back around it.
    readPixels();
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    reload = nullptr;  // written: the bundle's image is no longer these pixels
    for (int row = 0; row < h; ++row) {
        int dstY = height - 1 - (y + row);
        if (dstY < 0 || dstY >= height) continue;
        for (int col = 0; col < w; ++col) {
            int dstX = x + col;
            if (dstX < 0 || dstX >= width) continue;
            auto dst = static_cast<std::size_t>((dstY * width + dstX) * 4);
            auto src = static_cast<std::size_t>(((h - 1 - row) * w + col) * 4);
            std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(src), 4,
                        pixels.begin() + static_cast<std::ptrdiff_t>(dst));
        }
    }
}

}  // namespace eng
