// Pictures from content bundles as the asset loader decodes them: any PNG layout, to straight
// RGBA rows top to bottom, or a refusal.
#include "engine/assets/media.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(image_decode) {
    gf_fuzz::quietLog();
    std::string error;
    auto image = eng::media::decodeImage({data, size}, error);
    if (!image) {
        if (error.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4)
        __builtin_trap();
    return 0;
}
