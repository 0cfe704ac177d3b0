/*
 * Turns kVersionColumns and kVersionBehaviours into Markdown text, so an edit to those tables
 * needs no change here.
 */
#include "base/WindowsVersionTable.h"

namespace lv {

std::string VersionTableMarkdown() {
    std::string table = "| Command |";
    std::string rule = "| --- |";
    // The heading and the rule grow together, keeping their cell counts equal.
    for (const char* column : kVersionColumns) {
        table += std::string(" ") + column + " |";
        rule += " --- |";
    }
    table += "\n" + rule + "\n";
    for (const VersionBehaviour& row : kVersionBehaviours) {
        table += std::string("| ") + row.command + " |";
        for (const char* cell : row.onVersion)
            table += std::string(" ") + cell + " |";
        table += "\n";
    }
    return table;
}

} // namespace lv
