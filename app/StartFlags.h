// The two process-wide start-up flags. Both start false.
#pragma once

namespace lv {

struct StartFlags {
    // Do not show the loading window at start; saved as RunSilent.
    bool silentStart = false;
    // Close the main window right after its creation instead of running the message loop.
    bool exitAfterStart = false;
};

} // namespace lv
