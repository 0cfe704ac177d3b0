// The profile-file editor (base/IniText.h), which rewrites the user's "Desktop.Ini",
// ".url" and "autorun.Inf": a text, then edits the input chooses. After each edit what
// was set reads back, the keys not edited read as before, and the one-pass look-up of
// many keys agrees with the look-up of each.
#include "FuzzCheck.h"
#include "base/IniText.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {

// Names the edits use: a few fixed ones, so that edits meet each other and the text's own,
// and those the text has.
const std::vector<std::wstring> kNames = {L"",          L".ShellClassInfo", L"IconFile",         L"iconindex",
                                          L"Lumivista", L"autorun",         L"InternetShortcut", L"a"};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A text built from the input's next bytes, up to a 0 byte or the end: each byte a
    // header, an entry, a comment or a blank line of the fixed names with one of the line
    // ends, or a character of its own, so that sections and keys of one name meet often.
    std::wstring Lines(const std::vector<std::wstring>& names) {
        static const wchar_t* const kEnds[] = {L"\r\n", L"\n", L"\r", L""};
        std::wstring text;
        while (at_ < size_ && data_[at_] != 0) {
            const std::uint8_t b = data_[at_++];
            const std::wstring& name = names[(b >> 3) % names.size()];
            const wchar_t* end = kEnds[(b >> 6) & 3];
            switch (b & 7) {
            case 0:
                text += L"[" + name + L"]" + end;
                break;
            case 1:
                text += name + L"=" + std::to_wstring(at_) + end;
                break;
            case 2:
                text += L" " + name + L" = \"" + name + L"\"" + end;
                break;
            case 3:
                text += L";" + name + end;
                break;
            case 4:
                text += end;
                break;
            default:
                text.push_back(static_cast<wchar_t>(b));
                break;
            }
        }
        ++at_;
        return text;
    }
    // Text of the input's next bytes, up to a 0 byte or the end.
    std::wstring Text() {
        std::wstring text;
        while (at_ < size_ && data_[at_] != 0)
            text.push_back(static_cast<wchar_t>(data_[at_++]));
        ++at_;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A name an edit may use and read back: a section name without "]" or line ends, a key
// without "=" that does not read as a header or a comment, neither with blanks at its ends.
bool Readable(const std::wstring& name, bool section) {
    if (name.find_first_of(section ? L"]\r\n" : L"=\r\n") != std::wstring::npos)
        return false;
    if (!name.empty() &&
        (name.front() == L' ' || name.front() == L'\t' || name.back() == L' ' || name.back() == L'\t'))
        return false;
    return section || name.empty() || (name.front() != L'[' && name.front() != L';');
}

// A value that reads back as written: no line ends, no blanks at its ends, not in quotes.
std::wstring ReadableValue(std::wstring value) {
    for (wchar_t& c : value)
        if (c == L'\r' || c == L'\n')
            c = L'_';
    while (!value.empty() &&
           (value.back() == L' ' || value.back() == L'\t' || value.back() == L'"' || value.back() == L'\''))
        value.pop_back();
    while (!value.empty() && (value.front() == L' ' || value.front() == L'\t'))
        value.erase(0, 1);
    return value;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return true;
}

// Every key of every section the text has, and the fixed names in every combination.
std::vector<lv::IniKey> KeysOf(const lv::IniText& text) {
    std::vector<lv::IniKey> keys;
    for (const std::wstring& section : text.SectionNames())
        for (const std::wstring& key : text.KeyNames(section))
            if (keys.size() < 32)
                keys.push_back({section, key});
    for (const std::wstring& section : kNames)
        for (const std::wstring& key : kNames)
            keys.push_back({section, key});
    return keys;
}

std::vector<std::optional<std::wstring>> EachValue(const lv::IniText& text,
                                                   const std::vector<lv::IniKey>& keys) {
    std::vector<std::optional<std::wstring>> values;
    for (const lv::IniKey& k : keys)
        values.push_back(text.Value(k.section, k.key));
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    lv::IniText text(input.Byte() & 1 ? input.Lines(kNames) : input.Text());
    for (int edit = 0; edit < 8 && !input.Empty(); ++edit) {
        const std::vector<lv::IniKey> keys = KeysOf(text);
        const std::vector<std::optional<std::wstring>> before = EachValue(text, keys);
        lvfuzz::Require(text.Values(keys) == before);
        const std::size_t length = text.Text().size();

        const std::uint8_t kind = input.Byte();
        const std::wstring section = kNames[input.Byte() % kNames.size()];
        const std::wstring key = kNames[input.Byte() % kNames.size()];
        // Whether a key other than the one edited may read otherwise afterwards: a removal
        // lets a second key (or section) of the same name come forward.
        auto changed = [&](const lv::IniKey& k, bool wholeSection) {
            return SameName(k.section, section) && (wholeSection || SameName(k.key, key));
        };
        bool wholeSection = false;
        switch (kind % 3) {
        case 0: {
            const std::wstring value = ReadableValue(input.Text());
            text.Set(section, key, value);
            if (Readable(section, true) && Readable(key, false))
                lvfuzz::Require(text.Value(section, key) == value);
            // One line changed or added, and a header with it at most.
            lvfuzz::Require(text.Text().size() <=
                            length + 2 * (section.size() + key.size() + value.size()) + 16);
            break;
        }
        case 1:
            text.RemoveKey(section, key);
            lvfuzz::Require(text.Text().size() <= length);
            break;
        default:
            text.RemoveSection(section);
            lvfuzz::Require(text.Text().size() <= length);
            wholeSection = true;
            break;
        }
        const std::vector<std::optional<std::wstring>> after = EachValue(text, keys);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!changed(keys[i], wholeSection))
                lvfuzz::Require(after[i] == before[i]);
    }
    return 0;
}
