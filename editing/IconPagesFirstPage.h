// The icon page the window opens on, read while the window is being made: on a thread of its
// own, the page's entries are discovered into the catalogue and their pictures loaded into
// its cache, while a second one makes the first row's banner pictures, so that the page
// shows and paints without reading a file. The window's thread touches the catalogue only once it has taken
// the reading (Take), which waits for the thread.
#pragma once

#include "catalogue/Discovery.h"
#include "catalogue/IconCatalogue.h"
#include "editing/IconPageFrameBanner.h"

#include <exception>
#include <thread>

namespace lv {

class FirstPageReading {
public:
    // page: one of the pages that read the icons in force when first made (1 to 6).
    FirstPageReading(IconCatalogue& catalogue, int page, DiscoveryOptions options);
    FirstPageReading(const FirstPageReading&) = delete;
    FirstPageReading& operator=(const FirstPageReading&) = delete;
    // Waits for the thread.
    ~FirstPageReading();

    int Page() const { return page_; }
    // Waits for the thread and gives the first row's banner pictures. A discovery that
    // failed raises its error here, on the window's thread, as the page's own reading
    // would have; the entries read before the failure stay.
    BannerPictures Take();

private:
    int page_;
    BannerPictures banner_;
    std::exception_ptr failure_;
    std::exception_ptr bannerFailure_;
    // Last: started once the rest is made, joined before it goes.
    std::thread thread_;
};

} // namespace lv
