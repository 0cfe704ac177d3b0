// "Open Look…" and "/apply" before anything is written: the look read and checked whole
// (formats/LookFile.h), its items understood, and for each what it is on this machine now,
// what it will be, and whether this machine can take it (and why not).
#pragma once

#include "formats/LookFile.h"
#include "looks/LookItems.h"
#include "looks/LookMachine.h"

#include <string>
#include <vector>

namespace lv {

struct PlannedItem {
    LookItem item;       // its value on this machine: the look's files named in the look's folder
    std::wstring now;    // the value in force
    std::wstring cannot; // why this machine cannot take it; empty when it can
    bool changes = false;
};

struct LookPlan {
    // Why the file is no look this program opens; when set, nothing else is.
    std::wstring failure;
    Look look;
    std::wstring folder; // where the look's files go: a folder of the icon directory named after it
    std::vector<formats::LookFileEntry> files;
    std::vector<PlannedItem> items;
    std::vector<std::wstring> skipped; // entries and lines of the file this version skips

    bool Ok() const { return failure.empty(); }
    // The items that change something here and can be taken.
    std::vector<const PlannedItem*> Changes() const;
    std::vector<const PlannedItem*> CannotTake() const;
};

// fileName: the look file's name, whose stem names the look when its manifest gives none.
LookPlan PlanLook(formats::Bytes archive, const std::wstring& fileName, const LookMachine& machine,
                  const std::wstring& iconDir);
// Reads the file first (at most the largest look); a file that cannot be read is refused.
LookPlan PlanLookFile(const std::wstring& path, const LookMachine& machine, const std::wstring& iconDir);

// Why the file is no look this program opens; empty when it is one. Reads and checks the
// whole file, looking at nothing else.
std::wstring CheckLookFile(const std::wstring& path);

// The value as the user reads it: "(none)" for an empty one, a flag as "on" or "off".
std::wstring ShownValue(const LookItem& item, const std::wstring& value);

// The question "Open Look…" asks: what will change (each item: now, after), what this
// Windows or machine cannot take and why, then whether to apply it.
std::wstring OpenLookQuestion(const LookPlan& plan);
// The refusal as the user is told it.
std::wstring LookRefusedMessage(const std::wstring& path, const std::wstring& failure);

} // namespace lv
