/*
 * Decodes icon images of either kind, leaving PNG ones to the Windows Imaging Component.
 * DecodeIconImage runs first, and its Png error is the signal to go on to DecodePng. There the
 * bytes pass through a stream, a decoder, the first frame and a converter to 32-bit pixels, from
 * whose alpha the mask is made.
 */
#include "formats/PngImages.h"

#include "formats/IconImage.h"

#include <objbase.h>
#include <shlwapi.h>
#include <wincodec.h>

namespace lv::formats {

namespace {

// Releases a COM interface when it goes.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    // A copy would release the same interface a second time.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (p_)
            p_->Release();
    }
    // The old pointer is not released, so this is for an empty holder only.
    T** put() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

// COM for this thread while the object lives, when the thread had none.
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        // Each successful start needs its own matching end, also when COM was already running in
        // the same mode. If the thread runs in another mode the start fails, and there is nothing
        // to undo.
        if (SUCCEEDED(hr_))
            CoUninitialize();
    }

private:
    HRESULT hr_;
};

DecodeResult DecodePng(Bytes png, int maxSide) {
    DecodeResult result;
    // Stands for every early return below until something else is set.
    result.error = ImageError::Damaged;
    // Declared ahead of the interface holders so that it goes last: they must be released while
    // COM is still up.
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put()))))
        return result;
    ComPtr<IWICStream> stream;
    // The stream reads the caller's memory in place, so those bytes must stay valid until the
    // stream is released.
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()))))
        return result;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.put())))
        return result;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.put())))
        return result;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0, WICBitmapPaletteTypeCustom)))
        return result;
    UINT width = 0, height = 0;
    // The frame's own size is checked again, since it sets the allocation below. A failed or zero
    // size is reported as TooLarge as well.
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > static_cast<UINT>(maxSide) || height > static_cast<UINT>(maxSide)) {
        result.error = ImageError::TooLarge;
        return result;
    }
    Image& image = result.image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.bitCount = 32;
    image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(image.pixels.data())))) {
        // Drops pixels that may be half filled; the error is still Damaged.
        image = Image{};
        return result;
    }
    image.mask.resize(image.pixels.size());
    // Alpha is the top byte of each pixel: 0x00FFFFFF is masked, 0x01FFFFFF is not.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.mask[i] = (image.pixels[i] >> 24) == 0;
    result.error = ImageError::None;
    return result;
}

} // namespace

DecodeResult DecodeIconImageWithSystem(Bytes image, int maxSide) {
    DecodeResult result = DecodeIconImage(image);
    if (result.error != ImageError::Png)
        return result;
    // The header's size decides before the system's decoder allocates anything for it.
    const IconImageInfo header = PeekIconImage(image);
    if (header.width <= 0 || header.height <= 0 || header.width > maxSide || header.height > maxSide) {
        result.error = ImageError::TooLarge;
        return result;
    }
    return DecodePng(image, maxSide);
}

} // namespace lv::formats
