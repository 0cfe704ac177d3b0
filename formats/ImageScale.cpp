/*
 * Works out a bounded size and resamples an Image to a given one by averaging blocks. Integer
 * division places the block edges so that neighbouring blocks meet without gaps when shrinking.
 * The mask is rebuilt from the new alpha, not scaled.
 */
#include "formats/ImageScale.h"

#include <algorithm>

namespace lv::formats {

Size2 FitWithin(int width, int height, int maxSide) {
    if (width <= 0 || height <= 0 || maxSide <= 0)
        return {};
    if (width <= maxSide && height <= maxSide)
        return {width, height};
    // 1000 x 500 into 256 gives 256 x 128; 5000 x 10 would give a height of 0, which max raises to
    // 1. The product is taken in long long because it can exceed int.
    if (width >= height)
        return {maxSide, std::max(1, static_cast<int>(static_cast<long long>(height) * maxSide / width))};
    return {std::max(1, static_cast<int>(static_cast<long long>(width) * maxSide / height)), maxSide};
}

Image ScaleImage(const Image& source, int width, int height) {
    Image out;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
        source.pixels.size() != static_cast<std::size_t>(source.width) * source.height)
        return out;
    out.width = width;
    out.height = height;
    out.bitCount = source.bitCount;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The source rows [y0, y1) and columns [x0, x1) this pixel covers; at least one.
        const int y0 = static_cast<int>(static_cast<long long>(y) * source.height / height);
        // Shrinking 5 rows to 2 gives [0, 2) and [2, 5). Growing 2 to 4 gives some empty ranges,
        // which y0 + 1 widens to one row.
        const int y1 =
            std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * source.height / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * source.width / width);
            const int x1 =
                std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * source.width / width));
            std::uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t p = source.pixels[static_cast<std::size_t>(sy) * source.width + sx];
                    const std::uint32_t alpha = p >> 24;
                    a += alpha;
                    r += ((p >> 16) & 0xFF) * alpha;
                    g += ((p >> 8) & 0xFF) * alpha;
                    b += (p & 0xFF) * alpha;
                    ++n;
                }
            std::uint32_t value = 0;
            // Colours are divided by the alpha sum but alpha by the pixel count: an opaque pixel
            // of red 200 and a clear one give red 51000 / 255 = 200 and alpha 255 / 2 = 127.
            if (a > 0)
                value = Bgra(static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                             static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / n));
            out.pixels[static_cast<std::size_t>(y) * width + x] = value;
        }
    }
    if (!source.mask.empty()) {
        out.mask.resize(out.pixels.size());
        // A very faint average truncates to alpha 0 and is masked as well.
        for (std::size_t i = 0; i < out.pixels.size(); ++i)
            out.mask[i] = (out.pixels[i] >> 24) == 0 ? 1 : 0;
    }
    return out;
}

} // namespace lv::formats
