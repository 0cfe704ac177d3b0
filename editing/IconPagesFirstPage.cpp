#include "editing/IconPagesFirstPage.h"

#include <utility>

namespace lv {

FirstPageReading::FirstPageReading(IconCatalogue& catalogue, int page, DiscoveryOptions options)
    : page_(page) {
    thread_ = std::thread([this, &catalogue, options = std::move(options)] {
        // Nothing may leave a thread: the window's thread raises the failure when it takes it.
        try {
            DiscoverFixedPage(catalogue, static_cast<IconPage>(page_), options);
            // The banner's pictures are made on a second thread meanwhile: they read the first
            // entry and the catalogue's paths, which nothing changes now, and not its cache,
            // which the rows' pictures fill.
            std::thread banner;
            if (const IconRec* first = catalogue.IconEntryAt(page_, 0))
                banner = std::thread([this, &catalogue, first] {
                    try {
                        banner_ = BannerPicturesOf(catalogue, page_, *first);
                    } catch (...) {
                        bannerFailure_ = std::current_exception();
                    }
                });
            try {
                for (const std::unique_ptr<IconRec>& entry : catalogue.Entries(static_cast<IconPage>(page_)))
                    catalogue.PictureOf(page_, *entry);
            } catch (...) {
                failure_ = std::current_exception();
            }
            if (banner.joinable())
                banner.join();
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
}

FirstPageReading::~FirstPageReading() {
    if (thread_.joinable())
        thread_.join();
}

BannerPictures FirstPageReading::Take() {
    if (thread_.joinable())
        thread_.join();
    if (failure_ || bannerFailure_)
        std::rethrow_exception(failure_ ? std::exchange(failure_, nullptr)
                                        : std::exchange(bannerFailure_, nullptr));
    return std::move(banner_);
}

} // namespace lv
