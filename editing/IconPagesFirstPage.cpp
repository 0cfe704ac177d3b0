#include "editing/IconPagesFirstPage.h"

#include <utility>

namespace lv {

FirstPageReading::FirstPageReading(IconCatalogue& catalogue, int page, DiscoveryOptions options)
    : page_(page) {
    thread_ = std::thread([this, &catalogue, options = std::move(options)] {
        // Nothing may leave a thread: the window's thread raises the failure when it takes it.
        try {
            DiscoverFixedPage(catalogue, static_cast<IconPage>(page_), options);
            for (const std::unique_ptr<IconRec>& entry : catalogue.Entries(static_cast<IconPage>(page_)))
                catalogue.PictureOf(page_, *entry);
            if (const IconRec* first = catalogue.IconEntryAt(page_, 0))
                banner_ = BannerPicturesOf(catalogue, page_, *first);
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
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return std::move(banner_);
}

} // namespace lv
