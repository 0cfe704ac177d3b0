// The changed-flags of the main window's fifteen pages, as the editing sees them.
#pragma once

#include <array>

namespace lv {

inline constexpr int kPageFlagCount = 15;

class PageFlags {
public:
    virtual ~PageFlags() = default;
    virtual bool PageChanged(int page) const = 0;
    virtual void SetPageChanged(int page, bool changed) = 0;
};

// Flags held in place (tests; any owner without flags of its own).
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
    static bool Valid(int page) { return page >= 1 && page <= kPageFlagCount; }
    std::array<bool, kPageFlagCount + 1> flags_{};
};

// The flags of an owner that keeps them itself (the main window: PageChanged and
// SetPageChanged).
template <typename Owner> class PageFlagsOf : public PageFlags {
public:
    explicit PageFlagsOf(Owner& owner) : owner_(owner) {}
    bool PageChanged(int page) const override { return owner_.PageChanged(page); }
    void SetPageChanged(int page, bool changed) override { owner_.SetPageChanged(page, changed); }

private:
    Owner& owner_;
};

} // namespace lv
