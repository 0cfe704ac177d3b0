// PNG-compressed icon images (256-pixel images of newer icons), decoded through the
// system's imaging component. Windows layer: the pure readers only recognise them.
#pragma once

#include "formats/ByteView.h"
#include "formats/IconImage.h"
#include "formats/Image.h"

namespace lv::formats {

// Decodes any icon image: DIB images with DecodeIconImage, PNG images through the
// system. The mask of a PNG image is set where its alpha is 0. A PNG image whose header
// gives a side above maxSide (or none) is refused as TooLarge before the system sees
// it. Initialises COM for the calling thread when it is not yet, for the duration of
// the call.
DecodeResult DecodeIconImageWithSystem(Bytes image, int maxSide = kMaxIconSide);

} // namespace lv::formats
