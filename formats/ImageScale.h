// Pictures brought to the size they are shown at, so that what is kept in memory (and
// drawn) is bounded by the place it is shown in, not by what a file claims.
#pragma once

#include "formats/Image.h"

namespace lv::formats {

struct Size2 {
    int width = 0;
    int height = 0;
};

// The largest size of the same proportions as width x height that fits in maxSide x
// maxSide (never below 1 x 1); the size itself when it fits already.
Size2 FitWithin(int width, int height, int maxSide);

// The image resampled to width x height: each new pixel the average of the pixels it
// covers (alpha-weighted, so transparent pixels do not darken the edges), or the nearest
// one when the image grows. The mask, when the image has one, is set where the new alpha
// is 0. An empty image for an empty source or size.
Image ScaleImage(const Image& source, int width, int height);

} // namespace lv::formats
