/*
 * Works out what opening a look would do to this machine, without writing anything. PlanLook reads
 * the archive, turns its lines into items, compares each item's new value with the one in force
 * and notes why an item cannot be taken. The resulting LookPlan is all that the later steps need:
 * Changes and CannotTake pick items from it, and OpenLookQuestion puts it into words. A plan with
 * a failure set holds nothing else, so callers test that first.
 */
#include "looks/LookOpening.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/TextFields.h"
#include "base/Utf8.h"
#include "looks/LookChoices.h"
#include "looks/LookValues.h"
#include "looks/LookVersions.h"

namespace lv {

namespace {

// A long list stops here; the rest is counted.
constexpr std::size_t kMostListed = 25;

// The macro counts just at the start of the value and in either case: with the folder
// "c:\icons\Sea", "%look%\a.ico,2" becomes "c:\icons\Sea\a.ico,2". Other values pass unchanged.
std::wstring OnThisMachine(const std::wstring& value, const std::wstring& folder) {
    const std::wstring macro = kLookFileMacro;
    if (value.size() >= macro.size() && CaselessKey(value.substr(0, macro.size())) == CaselessKey(macro))
        return JoinPath(folder, value.substr(macro.size()));
    return value;
}

bool IsFlagChoice(const LookItem& item) {
    if (item.kind != LookItemKind::Choice)
        return false;
    // The lookup is used without a null test, so a Choice item must have a page and key that
    // FindLookChoice knows, as those from LookFromLines do. A choice not listed here and without a
    // picture counts as a flag; a new one that holds text or a number must be added to the list,
    // or it would be compared and shown as on or off.
    switch (FindLookChoice(item.page, item.key)->id) {
    case LookChoiceId::IconCacheSize:
    case LookChoiceId::RecycleBinText:
    case LookChoiceId::StartCaption:
    case LookChoiceId::StartColour:
    case LookChoiceId::StartFontName:
    case LookChoiceId::StartFontSize:
    case LookChoiceId::StartFontStyle:
    case LookChoiceId::StartFontColour:
        return false;
    default:
        return !FindLookChoice(item.page, item.key)->picture;
    }
}

bool SameValue(const LookItem& item, const std::wstring& a, const std::wstring& b) {
    // Locations and files are compared as the system compares names; texts as they are.
    if (ValueNamesFile(item))
        return CaselessKey(a) == CaselessKey(b);
    // Two stored texts that StoredBool reads alike are no change, even if they are spelled
    // differently.
    if (IsFlagChoice(item))
        return StoredBool(a) == StoredBool(b);
    return a == b;
}

std::wstring WhyNotHere(const LookItem& item) {
    switch (item.kind) {
    case LookItemKind::FileType:
        return L"this machine has no file type or class \"" + item.key + L"\"";
    case LookItemKind::Animation:
        return L"the desktop shows no item \"" + item.key + L"\"";
    case LookItemKind::Folder:
        return L"this machine has no folder " + item.key;
    case LookItemKind::Drive:
        return L"this machine has no drive " + item.key + L":";
    case LookItemKind::Favorite:
        return L"this user has no favorite " + item.key;
    default:
        return L"this machine has no such item";
    }
}

// Each line starts with its own "\r", so the text before the list needs none to separate it. With
// 30 lines, 25 are listed and "and 5 more" follows.
void AddLines(std::wstring& text, const std::vector<std::wstring>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < kMostListed; ++i)
        text += L"\r" + lines[i];
    if (lines.size() > kMostListed)
        text += L"\rand " + std::to_wstring(lines.size() - kMostListed) + L" more";
}

} // namespace

// The pointers lead into items, so they hold only while the plan lives and its items are not
// altered. Both tests are needed: an item missing on this machine has changes set as well as a
// reason in cannot.
std::vector<const PlannedItem*> LookPlan::Changes() const {
    std::vector<const PlannedItem*> changes;
    for (const PlannedItem& planned : items)
        if (planned.cannot.empty() && planned.changes)
            changes.push_back(&planned);
    return changes;
}

std::vector<const PlannedItem*> LookPlan::CannotTake() const {
    std::vector<const PlannedItem*> cannot;
    for (const PlannedItem& planned : items)
        if (!planned.cannot.empty())
            cannot.push_back(&planned);
    return cannot;
}

LookPlan PlanLook(formats::Bytes archive, const std::wstring& fileName, const LookMachine& machine,
                  const std::wstring& iconDir) {
    LookPlan plan;
    formats::LookReading reading = formats::ReadLookFile(archive);
    if (!reading.Ok()) {
        plan.failure = FromUtf8(reading.failure);
        return plan;
    }
    for (const std::string& skipped : reading.skipped)
        plan.skipped.push_back(FromUtf8(skipped));
    // Appends to plan.skipped, so the archive's skipped entries come before the manifest's skipped
    // lines.
    plan.look = LookFromLines(reading.lines, plan.skipped);
    plan.files = std::move(reading.files);
    std::wstring stem = FileNameOfPath(fileName);
    // The last dot ends the stem: "sea.v2.look" gives "sea.v2". A dot in first place is kept,
    // since cutting there would leave nothing.
    if (const std::size_t dot = stem.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        stem.resize(dot);
    // The manifest's name is tried first, then the file's stem, then "Look". The folder is built
    // from the result, so this must come before the items are planned.
    plan.look.name = LookFileNameFor(plan.look.name, LookFileNameFor(stem, L"Look"));
    plan.folder = JoinPath(iconDir, plan.look.name);
    for (const LookItem& item : plan.look.items) {
        PlannedItem planned;
        planned.item = item;
        // Just the planned copy gets the real path; plan.look.items keeps the macro.
        planned.item.value = OnThisMachine(item.value, plan.folder);
        const std::optional<std::wstring> now = ItemInForce(item, machine);
        // A reason from the Windows version takes precedence; that the item is missing here is
        // said only when there is no such reason.
        planned.cannot = WhyThisWindowsCannotTake(planned.item, machine);
        if (planned.cannot.empty() && !now)
            planned.cannot = WhyNotHere(item);
        planned.now = now.value_or(L"");
        // An empty value is written also where the machine shows none: the value may be
        // absent here, which the look's own empty value is not (the layer makes no write
        // where it is empty already).
        planned.changes =
            !now || !SameValue(item, planned.now, planned.item.value) || planned.item.value.empty();
        plan.items.push_back(std::move(planned));
    }
    return plan;
}

namespace {

// The file's bytes, or why there are none. One byte more than a look may hold tells a file
// too large from one just at the limit (the reader refuses it).
std::optional<std::string> LookFileBytes(const std::wstring& path, std::wstring& failure) {
    std::optional<std::string> bytes = ReadWholeFile(path, formats::kMaxLookFileBytes + 1);
    if (!bytes)
        failure = IsFile(path) ? L"The file cannot be read, or it is larger than a look may be."
                               : L"There is no such file.";
    return bytes;
}

formats::Bytes BytesOf(const std::string& bytes) {
    return formats::Bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

LookPlan PlanLookFile(const std::wstring& path, const LookMachine& machine, const std::wstring& iconDir) {
    LookPlan refused;
    const std::optional<std::string> bytes = LookFileBytes(path, refused.failure);
    if (!bytes)
        return refused;
    return PlanLook(BytesOf(*bytes), path, machine, iconDir);
}

// Ends after the archive is read. Manifest lines that LookFromLines would skip are therefore no
// reason to refuse the file.
std::wstring CheckLookFile(const std::wstring& path) {
    std::wstring failure;
    const std::optional<std::string> bytes = LookFileBytes(path, failure);
    if (!bytes)
        return failure;
    return FromUtf8(formats::ReadLookFile(BytesOf(*bytes)).failure);
}

std::wstring ShownValue(const LookItem& item, const std::wstring& value) {
    // Flags come before the test for empty text, so an empty flag is shown as on or off and not as
    // "(none)".
    if (IsFlagChoice(item))
        return StoredBool(value) ? L"on" : L"off";
    return value.empty() ? L"(none)" : value;
}

std::wstring OpenLookQuestion(const LookPlan& plan) {
    std::wstring text = L"The look \"" + plan.look.name + L"\"";
    if (!plan.look.madeOn.empty())
        text += L", made on " + plan.look.madeOn + L",";
    // Kept for the end of the function, where it decides whether there is anything to ask; lines
    // is emptied and used again for the refused items.
    const std::vector<const PlannedItem*> changes = plan.Changes();
    std::vector<std::wstring> lines;
    for (const PlannedItem* planned : changes)
        lines.push_back(ItemTitle(planned->item) + L": " + ShownValue(planned->item, planned->now) +
                        L" \x2192 " + ShownValue(planned->item, planned->item.value));
    if (lines.empty())
        text += L" changes nothing on this machine.\r";
    else
        text += L" will make these changes:\r";
    AddLines(text, lines);
    lines.clear();
    for (const PlannedItem* planned : plan.CannotTake())
        lines.push_back(ItemTitle(planned->item) + L" (" + planned->cannot + L")");
    if (!lines.empty()) {
        text += L"\r\rThis machine cannot take:\r";
        AddLines(text, lines);
    }
    if (!plan.skipped.empty()) {
        text += L"\r\rSkipped, as this version of Lumivista does not know them:\r";
        AddLines(text, plan.skipped);
    }
    // Without changes the text ends as a plain notice and does not ask whether to apply the look.
    if (!changes.empty())
        text += L"\r\rThe look's files go to " + plan.folder +
                L". \"Undo All Changes\x2026\" puts everything back.\r\rApply the look?";
    return text;
}

std::wstring LookRefusedMessage(const std::wstring& path, const std::wstring& failure) {
    return L"Lumivista cannot open " + path + L" as a look, and changed nothing:\r\r" + failure;
}

} // namespace lv
