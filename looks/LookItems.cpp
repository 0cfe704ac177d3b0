/*
 * Turns the lines of a look's manifest into checked items and back into lines, and works out which
 * part of an item's value names a file. LookFromLines hands a line to ItemOfLine, which gives an
 * item that passed the tests of its kind or the reason it did not; the reason goes to the caller's
 * list and reading goes on. LinesOfLook writes the fields in the order ItemOfLine reads them, so
 * the two must change together. The value helpers work on a single item and keep no state.
 */
#include "looks/LookItems.h"

#include "base/PathText.h"
#include "base/Utf8.h"
#include "base/TextFields.h"
#include "catalogue/Catalogue.h"
#include "catalogue/IconPage.h"
#include "editing/PageTable.h"
#include "looks/LookChoices.h"
#include "looks/LookIconItems.h"
#include "looks/LookThemeValues.h"

namespace lv {

namespace {

// The manifest's words for the kinds, and the fields each line has after its kind.
struct KindWord {
    LookItemKind kind;
    const char* word;
};
// Read in both directions: ItemOfLine looks a word up, WordOf a kind. A kind without a row would
// be written with an empty word and skipped when read back.
constexpr KindWord kKindWords[] = {
    {LookItemKind::Icon, "icon"},
    {LookItemKind::FileType, "type"},
    {LookItemKind::Animation, "animation"},
    {LookItemKind::Folder, "folder"},
    {LookItemKind::Drive, "drive"},
    {LookItemKind::Favorite, "favorite"},
    {LookItemKind::ThemeValue, "theme-value"},
    {LookItemKind::Choice, "choice"},
};
constexpr char kNameWord[] = "name";
constexpr char kMadeWord[] = "made";
constexpr char kThemeWord[] = "theme";

const char* WordOf(LookItemKind kind) {
    for (const KindWord& word : kKindWords)
        if (word.kind == kind)
            return word.word;
    return "";
}

// Icon and Choice lines carry their page as their first field, so they get 0 here and ItemOfLine
// fills the page in afterwards.
int PageOfKind(LookItemKind kind) {
    switch (kind) {
    case LookItemKind::FileType:
        return SystemIconsPage;
    case LookItemKind::Animation:
        return DesktopAnimationPage;
    case LookItemKind::Folder:
    case LookItemKind::Drive:
        return kDirectoriesPage;
    case LookItemKind::Favorite:
        return kFavoritesPage;
    case LookItemKind::ThemeValue:
        return kThemesPage;
    default:
        return 0;
    }
}

// Digits alone are taken, so a sign or a space refuses the text; "007" gives 7. Six digits at most
// keep n at 999999 or below, which cannot overflow an int.
std::optional<int> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A key below HKEY_CLASSES_ROOT: names separated by single backslashes.
bool IsClassesKey(const std::wstring& key) {
    // These tests together refuse an empty name at the front, at the end or between two
    // backslashes.
    if (key.empty() || key.size() > 255 || key.front() == L'\\' || key.back() == L'\\' ||
        key.find(L"\\\\") != std::wstring::npos)
        return false;
    for (wchar_t c : key)
        if (c < 0x20)
            return false;
    return true;
}

// A path below the Favorites folder that stays there.
bool IsRelativePathInside(const std::wstring& path) {
    if (path.empty() || path.front() == L'\\' || path.find(L':') != std::wstring::npos)
        return false;
    std::size_t start = 0;
    // The bound includes the size itself so that a trailing backslash is noticed: for "Links\"
    // start reaches 6, the size, the last part is empty and the path is refused. "a\b" ends with
    // start at 4, past its size of 3, and passes.
    while (start <= path.size()) {
        std::size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring part = path.substr(start, end - start);
        if (part.empty() || part == L"..")
            return false;
        start = end + 1;
    }
    return true;
}

bool IsFolderPath(const std::wstring& path) {
    // A drive's root such as "c:\" has just three characters and is refused; drives have a kind of
    // their own.
    return path.size() > 3 && IsFullPath(path);
}

std::wstring Why(const formats::LookLine& line, const std::wstring& what) {
    return L"line " + std::to_wstring(line.number) + L" (" + FromUtf8(line.kind) + L"): " + what;
}

// The item of one line; nullopt with why when the line is not one this version takes.
std::optional<LookItem> ItemOfLine(const formats::LookLine& line, std::wstring& why) {
    const KindWord* kind = nullptr;
    for (const KindWord& word : kKindWords)
        if (line.kind == word.word)
            kind = &word;
    if (!kind) {
        why = Why(line, L"not something this version of Lumivista knows");
        return std::nullopt;
    }
    // Icon and Choice lines hold page, item and value; the other kinds hold key and value. The
    // value is thus the last needed field, and fields after it are ignored.
    const std::size_t needed = kind->kind == LookItemKind::Icon || kind->kind == LookItemKind::Choice ? 3 : 2;
    if (line.fields.size() < needed) {
        why = Why(line, L"too few fields");
        return std::nullopt;
    }
    LookItem item;
    item.kind = kind->kind;
    item.page = PageOfKind(kind->kind);
    item.value = FromUtf8(line.fields[needed - 1]);
    if (kind->kind == LookItemKind::Icon || kind->kind == LookItemKind::Choice) {
        const std::optional<int> page = WholeNumber(line.fields[0]);
        if (!page) {
            why = Why(line, L"no page number");
            return std::nullopt;
        }
        // Set before the switch below, because the item number and the choice name are looked up
        // within this page.
        item.page = *page;
    }
    switch (kind->kind) {
    case LookItemKind::Icon: {
        const std::optional<int> number = WholeNumber(line.fields[1]);
        if (!number || !IsIconPageItem(item.page, *number)) {
            why = Why(line, L"no item of the icon pages 1 to 6");
            return std::nullopt;
        }
        item.number = *number;
        break;
    }
    case LookItemKind::Choice:
        item.key = FromUtf8(line.fields[1]);
        // A choice that gets past this point is known to FindLookChoice. IsFlagChoice in
        // looks/LookOpening.cpp uses the result of the same lookup without a null test and depends
        // on this.
        if (!FindLookChoice(item.page, item.key)) {
            why = Why(line, L"no choice of page " + std::to_wstring(item.page) + L" is called \"" + item.key +
                                L"\"");
            return std::nullopt;
        }
        break;
    default:
        item.key = FromUtf8(line.fields[0]);
        break;
    }
    // Stays true for Icon and Choice, whose lookups above have already decided.
    bool keyOk = true;
    switch (kind->kind) {
    case LookItemKind::FileType:
        keyOk = IsClassesKey(item.key);
        break;
    case LookItemKind::Animation:
        keyOk = !item.key.empty();
        break;
    case LookItemKind::Folder:
        keyOk = IsFolderPath(item.key);
        break;
    case LookItemKind::Drive:
        keyOk = item.key.size() == 1 && ((item.key[0] >= L'A' && item.key[0] <= L'Z') ||
                                         (item.key[0] >= L'a' && item.key[0] <= L'z'));
        break;
    case LookItemKind::Favorite:
        keyOk = IsRelativePathInside(item.key);
        break;
    case LookItemKind::ThemeValue:
        keyOk = IsThemeValueName(item.key);
        break;
    default:
        break;
    }
    if (!keyOk) {
        why = Why(line, L"\"" + item.key + L"\" is not what such a line names");
        return std::nullopt;
    }
    return item;
}

} // namespace

bool LookItem::SameItem(const LookItem& other) const {
    // One comparison serves all kinds: an icon item read from a line has an empty key, and the
    // others keep number at -1. CaselessKey makes drive "c" and drive "C" the same item.
    return kind == other.kind && page == other.page && number == other.number &&
           CaselessKey(key) == CaselessKey(other.key);
}

Look LookFromLines(const std::vector<formats::LookLine>& lines, std::vector<std::wstring>& skipped) {
    Look look;
    for (const formats::LookLine& line : lines) {
        // These describe the look and are no items, so the test for duplicates does not touch
        // them: when a word comes twice the later line wins, and a line without fields sets empty
        // text.
        if (line.kind == kNameWord || line.kind == kMadeWord || line.kind == kThemeWord) {
            const std::wstring text = line.fields.empty() ? std::wstring() : FromUtf8(line.fields[0]);
            (line.kind == kNameWord ? look.name : line.kind == kMadeWord ? look.madeOn : look.theme) = text;
            continue;
        }
        std::wstring why;
        std::optional<LookItem> item = ItemOfLine(line, why);
        if (!item) {
            skipped.push_back(why);
            continue;
        }
        bool twice = false;
        // The first line for an item wins, even if a later one gives another value. Lines that
        // were refused are not in look.items, so a bad line does not keep a good one after it from
        // counting.
        for (const LookItem& earlier : look.items)
            twice |= earlier.SameItem(*item);
        if (twice) {
            skipped.push_back(Why(line, L"names an item an earlier line names"));
            continue;
        }
        look.items.push_back(std::move(*item));
    }
    return look;
}

// The name line is written even when the name is empty, the other two just when they have text.
// The lines get number 0, as they come from no file.
std::vector<formats::LookLine> LinesOfLook(const Look& look) {
    std::vector<formats::LookLine> lines;
    lines.push_back({kNameWord, {ToUtf8(look.name)}, 0});
    if (!look.madeOn.empty())
        lines.push_back({kMadeWord, {ToUtf8(look.madeOn)}, 0});
    if (!look.theme.empty())
        lines.push_back({kThemeWord, {ToUtf8(look.theme)}, 0});
    for (const LookItem& item : look.items) {
        formats::LookLine line{WordOf(item.kind), {}, 0};
        if (item.kind == LookItemKind::Icon)
            line.fields = {std::to_string(item.page), std::to_string(item.number)};
        else if (item.kind == LookItemKind::Choice)
            line.fields = {std::to_string(item.page), ToUtf8(item.key)};
        else
            line.fields = {ToUtf8(item.key)};
        // The value goes last for every kind, where ItemOfLine looks for it: item 12 of page 1
        // with "a.ico,3" becomes "icon" with the fields "1", "12" and "a.ico,3".
        line.fields.push_back(ToUtf8(item.value));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::wstring ItemTitle(const LookItem& item) {
    std::wstring what = item.key;
    if (item.kind == LookItemKind::Icon) {
        // An icon item has no key to show, so its name comes from the catalogue, with a plain word
        // when the number has no row.
        const CatalogueItem* row = FindCatalogueItem(item.number);
        what = row ? row->name : L"Icon";
    } else if (item.kind == LookItemKind::Drive) {
        what = item.key + L":";
    }
    // ChangeGroupName is asked just for pages from 1 to kPageCount; an item with another page,
    // such as the default 0, gets its bare name.
    if (item.page < 1 || item.page > kPageCount)
        return what;
    return ChangeGroupName(item.page, what);
}

namespace {

// Values that are a location: "file,index".
bool ValueIsLocation(const LookItem& item) {
    // Decides whether a comma in the value ends the file. Cursors and animations are a file alone,
    // so a comma in their path belongs to the path and must not split it.
    switch (item.kind) {
    case LookItemKind::Icon:
        return item.page != CursorsPage;
    case LookItemKind::FileType:
    case LookItemKind::Folder:
    case LookItemKind::Drive:
    case LookItemKind::Favorite:
        return true;
    case LookItemKind::ThemeValue:
        return ThemeValueIsLocation(item.key);
    default:
        return false;
    }
}

} // namespace

// Goes by the kind of item and not by its value, so an icon with an empty value still answers true
// and FileOfValue then gives empty text. SameValue in looks/LookOpening.cpp also picks its way of
// comparing by this answer.
bool ValueNamesFile(const LookItem& item) {
    switch (item.kind) {
    case LookItemKind::ThemeValue:
        return ThemeValueNamesFile(item.key);
    case LookItemKind::Choice: {
        const LookChoiceSpec* spec = FindLookChoice(item.page, item.key);
        return spec && spec->picture;
    }
    default:
        return true;
    }
}

std::wstring FileOfValue(const LookItem& item) {
    if (!ValueNamesFile(item))
        return {};
    if (!ValueIsLocation(item))
        return item.value;
    // "c:\a.ico,2" gives "c:\a.ico". Without a comma find returns npos and substr takes the whole
    // value.
    return item.value.substr(0, item.value.find(L','));
}

std::wstring ValueWithFile(const LookItem& item, const std::wstring& file) {
    if (!ValueIsLocation(item))
        return file;
    // The comma is kept with what follows it: "c:\a.ico,2" with the file "%Look%\a.ico" becomes
    // "%Look%\a.ico,2". A location without an index gets none.
    const std::size_t comma = item.value.find(L',');
    return comma == std::wstring::npos ? file : file + item.value.substr(comma);
}

// Replaces refused characters, trims, cuts to the limit and then tests the result. The comma is
// among the characters replaced because the look's folder becomes part of locations, where
// FileOfValue would end the path at it.
std::wstring LookFileNameFor(const std::wstring& name, const std::wstring& fallback) {
    std::wstring text;
    for (wchar_t c : name)
        text +=
            c < 0x20 || c == 0x7F || std::wstring_view(L"<>:\"/\\|?*%,").find(c) != std::wstring_view::npos
                ? L'_'
                : c;
    // Windows drops dots and spaces at the end of a name, so a folder made from such a name would
    // not match the text kept here.
    auto trim = [&] {
        while (!text.empty() && (text.back() == L'.' || text.back() == L' '))
            text.pop_back();
        while (!text.empty() && text.front() == L' ')
            text.erase(0, 1);
    };
    trim();
    // The limit counts UTF-8 bytes, not characters, so the text is measured again after each
    // character taken off. Trimming is repeated because a cut can leave a dot or a space at the
    // end.
    while (!text.empty() && ToUtf8(text).size() > formats::kMaxLookNameBytes) {
        text.pop_back();
        // A surrogate pair stays whole.
        if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF)
            text.pop_back();
        trim();
    }
    // A device's name ("con", "nul.ico") is one no longer with a character before it.
    if (!text.empty() && !formats::IsLookFileName(ToUtf8(text))) {
        text = L"_" + text;
        if (ToUtf8(text).size() > formats::kMaxLookNameBytes)
            text.pop_back();
    }
    // The fallback is returned as given, without the steps above, so the caller must pass a usable
    // name.
    return text.empty() || !formats::IsLookFileName(ToUtf8(text)) ? fallback : text;
}

} // namespace lv
