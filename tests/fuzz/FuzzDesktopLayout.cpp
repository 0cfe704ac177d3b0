// The desktop layouts' stored text (companion/LayoutText.h), which the program reads back
// from its settings store, and the put-back it feeds (companion/DesktopLayout.h): a text
// read, written again and read back the same, bounded by what it holds; then put back onto
// screens and icons the input chooses, every move naming an icon that is there.
#include "FuzzCheck.h"
#include "companion/LayoutText.h"

#include <string>
#include <vector>

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Number() {
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k)
            n = (n << 8) | Byte();
        return static_cast<int>(n);
    }
    // Characters of two bytes each, up to a 0 character or the end.
    std::wstring Text() {
        std::wstring text;
        while (at_ + 1 < size_) {
            const wchar_t c = static_cast<wchar_t>(data_[at_] | (data_[at_ + 1] << 8));
            at_ += 2;
            if (c == 0)
                break;
            text.push_back(c);
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lvcompanion;
    Input input(data, size);
    const std::wstring text = input.Text();
    const DesktopLayout layout = ParseLayout(text);
    lvfuzz::Require(layout.size() <= kMostLayoutPlaces);
    // The shortest line that reads, "0,0,0,", and its line end.
    lvfuzz::Require(layout.size() <= (text.size() + 1) / 7);
    lvfuzz::Require(ParseLayout(FormatLayout(layout)) == layout);

    std::vector<Screen> screens;
    for (int k = input.Byte() % 4; k > 0; --k) {
        Area whole{input.Number() % 5000, input.Number() % 5000, 0, 0};
        whole.right = whole.left + int(input.Byte()) * 16;
        whole.bottom = whole.top + int(input.Byte()) * 16;
        screens.push_back({whole, whole, (input.Byte() & 1) != 0});
    }
    const CellSize cell{input.Byte(), input.Byte()};
    std::vector<PlacedItem> items;
    while (!input.Empty() && items.size() < 64) {
        const std::uint8_t pick = input.Byte();
        const std::wstring label = layout.empty() || (pick & 1) ? std::wstring(1, wchar_t(L'A' + pick % 4))
                                                                : layout[pick % layout.size()].label;
        items.push_back({label, input.Number(), input.Number()});
    }
    const std::vector<ItemMove> moves = PlanPutBack(layout, items, screens, cell);
    lvfuzz::Require(moves.size() <= items.size());
    for (const ItemMove& move : moves)
        lvfuzz::Require(move.index >= 0 && std::size_t(move.index) < items.size());
    const std::vector<PlacedItem> after = AfterMoves(items, moves);
    RepackedByOthers(items, after, cell);
    LayoutOf(after, screens, cell);
    return 0;
}
