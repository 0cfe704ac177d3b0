// The changed-flags of the main window's fifteen pages, as the editing sees them.
#pragma once

#include <array>

namespace lv {

// The main window's pages, numbered 1 to 15 like the page list.
inline constexpr int kPageCount = 15;
// The pages after the eight icon pages (catalogue/IconPage.h).
inline constexpr int kDirectoriesPage = 9;
inline constexpr int kFavoritesPage = 10;
inline constexpr int kThemesPage = 11;
inline constexpr int kDesktopControlsPage = 12;
inline constexpr int kStartupOptionsPage = 13;
inline constexpr int kInterfacePage = 14;
inline constexpr int kStartButtonPage = 15;

class PageFlags {
public:
    virtual ~PageFlags() = default;
    virtual bool PageChanged(int page) const = 0;
    virtual void SetPageChanged(int page, bool changed) = 0;
};

// Flags held in place: the main window's, and the tests'.
class PageFlagArray : public PageFlags {
public:
    bool PageChanged(int page) const override {
        return Valid(page) && flags_[static_cast<std::size_t>(page)];
    }
    void SetPageChanged(int page, bool changed) override {
        if (Valid(page))
            flags_[static_cast<std::size_t>(page)] = changed;
    }

private:
    static bool Valid(int page) { return page >= 1 && page <= kPageCount; }
    std::array<bool, kPageCount + 1> flags_{};
};

} // namespace lv
