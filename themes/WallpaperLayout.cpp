/*
 * Computes the wallpaper preview without any window. PlaceWallpaper turns a style and a picture
 * size into cells in page coordinates, and the other two geometry users build on it:
 * PictureRegionShown tells which pixels must be decoded, and ComposePreview copies them into a
 * frame the size of the area. Because both ask for the same placement, the decoded region and the
 * copied region agree. ScaleImage supplies the picture for the stretch style, which has to be
 * ready before ComposePreview is called.
 */
#include "themes/WallpaperLayout.h"

#include <algorithm>

namespace lv {

WallpaperPlacement PlaceWallpaper(TWallpaperStyle style, int width, int height) {
    WallpaperPlacement placement;
    if (width <= 0 || height <= 0)
        return placement;
    const Box& area = kPreviewArea;
    // One short side is enough: an 800 x 100 picture counts as smaller and is repeated or centred.
    const bool smaller = width < area.width || height < area.height;
    switch (style) {
    case TWallpaperStyle::wlpsStretch:
        placement.scaled = true;
        placement.cells.push_back(area);
        break;
    case TWallpaperStyle::wlpsTile:
        if (!smaller) {
            placement.cells.push_back({area.left, area.top, width, height});
            break;
        }
        // A 200 x 150 picture gives columns at 38 and 238 and rows at 18 and 168, four cells in
        // all. The last ones reach past the area and are cut when drawn. Sizes of 0 were refused
        // above, so both loops advance.
        for (int top = area.top; top < area.Bottom(); top += height)
            for (int left = area.left; left < area.Right(); left += width)
                placement.cells.push_back({left, top, width, height});
        break;
    case TWallpaperStyle::wlpsCenter:
        if (!smaller) {
            placement.cells.push_back({area.left, area.top, width, height});
            break;
        }
        // Each half is rounded down on its own: 100 x 101 stands at 38 + 194 - 50 = 182 and 18 +
        // 148 - 50 = 116. A side longer than the area may start outside it: 800 wide gives left =
        // 38 + 194 - 400 = -168.
        placement.cells.push_back(
            {area.left + area.width / 2 - width / 2, area.top + area.height / 2 - height / 2, width, height});
        break;
    }
    return placement;
}

formats::Image ScaleImage(const formats::Image& picture, int width, int height) {
    formats::Image scaled;
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0)
        return scaled;
    scaled.width = width;
    scaled.height = height;
    scaled.bitCount = 32;
    scaled.pixels.resize(static_cast<std::size_t>(width) * height);
    // Source columns of each target column, worked out once for all rows.
    std::vector<int> columnStart(static_cast<std::size_t>(width) + 1);
    // The extra last entry is the end of the last column. Shrinking 5 columns to 2 gives 0, 2, 5,
    // so the targets average 2 and 3 source columns. The product is taken in 64 bits so that large
    // widths don't overflow.
    for (int x = 0; x <= width; ++x)
        columnStart[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<std::int64_t>(x) * picture.width / width);
    // Four sums for each target column, one for each byte of a pixel, reused for every target row.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const int top = static_cast<int>(static_cast<std::int64_t>(y) * picture.height / height);
        // When the picture is enlarged, neighbouring starts can be equal; taking at least one row
        // keeps the range from being empty. top is always below picture.height, so that row
        // exists.
        const int bottom =
            std::max(top + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * picture.height / height));
        std::fill(sums.begin(), sums.end(), 0);
        for (int sy = top; sy < bottom; ++sy) {
            const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(sy) * picture.width;
            for (int x = 0; x < width; ++x) {
                const int left = columnStart[static_cast<std::size_t>(x)];
                const int right = std::max(left + 1, columnStart[static_cast<std::size_t>(x) + 1]);
                std::uint64_t* sum = sums.data() + static_cast<std::size_t>(x) * 4;
                for (int sx = left; sx < right; ++sx) {
                    const std::uint32_t p = row[sx];
                    sum[0] += p & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += (p >> 16) & 0xFF;
                    sum[3] += p >> 24;
                }
            }
        }
        std::uint32_t* out = scaled.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const int left = columnStart[static_cast<std::size_t>(x)];
            const int right = std::max(left + 1, columnStart[static_cast<std::size_t>(x) + 1]);
            // Both factors are at least 1 thanks to the max calls, so the division below is
            // defined. The ranges must be worked out just as in the summing loop, or the average
            // would be wrong.
            const std::uint64_t count = static_cast<std::uint64_t>(right - left) * (bottom - top);
            const std::uint64_t* sum = sums.data() + static_cast<std::size_t>(x) * 4;
            out[x] = static_cast<std::uint32_t>(sum[0] / count) |
                     static_cast<std::uint32_t>(sum[1] / count) << 8 |
                     static_cast<std::uint32_t>(sum[2] / count) << 16 |
                     static_cast<std::uint32_t>(sum[3] / count) << 24;
        }
    }
    return scaled;
}

Box PictureRegionShown(TWallpaperStyle style, int width, int height) {
    const WallpaperPlacement placement = PlaceWallpaper(style, width, height);
    if (placement.scaled || placement.cells.empty())
        return {0, 0, width, height};
    const Box& area = kPreviewArea;
    // Starts from an inside-out box, so that the first cell sets all four sides.
    int left = width, top = height, right = 0, bottom = 0;
    for (const Box& cell : placement.cells) {
        // Clips a cell to the area and moves the result into picture coordinates. A centred 800 x
        // 100 picture has its cell at -168,116: left is 38 + 168 = 206 and right is 427 + 168 =
        // 595, so the region is 389 x 100 at 206,0.
        left = std::min(left, std::max(cell.left, area.left) - cell.left);
        top = std::min(top, std::max(cell.top, area.top) - cell.top);
        right = std::max(right, std::min(cell.Right(), area.Right()) - cell.left);
        bottom = std::max(bottom, std::min(cell.Bottom(), area.Bottom()) - cell.top);
    }
    return {left, top, right - left, bottom - top};
}

formats::Image ComposePreview(const PicturePart& picture, const formats::Image& scaled, TWallpaperStyle style,
                              std::uint32_t background) {
    const Box& area = kPreviewArea;
    formats::Image frame;
    frame.width = area.width;
    frame.height = area.height;
    frame.bitCount = 32;
    frame.pixels.assign(static_cast<std::size_t>(area.width) * area.height, background);
    const WallpaperPlacement placement = PlaceWallpaper(style, picture.width, picture.height);
    // Where the pixels come from, and where their first one stands in the picture.
    const formats::Image* source = picture.pixels;
    int sourceLeft = picture.part.left, sourceTop = picture.part.top;
    // The scaled picture fills the area from its own corner, so the offset of the decoded part
    // doesn't apply to it.
    if (placement.scaled) {
        source = &scaled;
        sourceLeft = sourceTop = 0;
    }
    // Without pixels the frame stays plain background, which is also what an empty picture gives.
    if (!source || source->pixels.empty())
        return frame;
    for (const Box& cell : placement.cells) {
        const int width = placement.scaled ? area.width : picture.width;
        const int height = placement.scaled ? area.height : picture.height;
        // The cell cut to the area and to the pixels at hand, in page coordinates.
        const int left = std::max({cell.left, area.left, cell.left + sourceLeft});
        // The limit from source->width keeps the copy inside the decoded pixels even when the part
        // is smaller than the cell.
        const int right = std::min({cell.left + width, area.Right(), cell.left + sourceLeft + source->width});
        const int top = std::max({cell.top, area.top, cell.top + sourceTop});
        const int bottom =
            std::min({cell.top + height, area.Bottom(), cell.top + sourceTop + source->height});
        // Only the columns need this test, since an empty row range simply doesn't enter the loop
        // below.
        if (right <= left)
            continue;
        for (int y = top; y < bottom; ++y) {
            // Goes from page to picture by taking off the cell's corner, then to the part by
            // taking off its offset. For the centred 800-wide picture, 38 + 168 - 206 = 0 is the
            // part's first column.
            const std::uint32_t* from = source->pixels.data() +
                                        static_cast<std::size_t>(y - cell.top - sourceTop) * source->width +
                                        (left - cell.left - sourceLeft);
            std::uint32_t* to = frame.pixels.data() + static_cast<std::size_t>(y - area.top) * area.width +
                                (left - area.left);
            std::copy(from, from + (right - left), to);
        }
    }
    // The desktop shows no transparency: pictures with alpha are drawn opaque.
    for (std::uint32_t& p : frame.pixels)
        p |= 0xFF000000u;
    return frame;
}

} // namespace lv
