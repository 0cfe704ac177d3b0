/*
 * Swaps the icon an INI section names and puts the first one back, with the undo section in the
 * same file as the only memory between the two calls.
 */
#include "folders/IconRecord.h"

#include "folders/ProfileWrites.h"

namespace lv {

namespace {

constexpr wchar_t kIconIndexKey[] = L"IconIndex";

} // namespace

void WriteIconKeepingRecord(const ProfileFile& file, const IconKeys& keys, const std::wstring& iconFile,
                            int iconIndex) {
    // The section's mere presence marks an earlier change, so a second change leaves the record
    // alone. The old values must be copied before the writes below overwrite them.
    if (!file.SectionExists(kUndoSection)) {
        WrittenOrStop(file.WriteString(kUndoSection, kUndoIconFileKey,
                                       file.ReadString(keys.section, keys.fileKey, L"")));
        WrittenOrStop(file.WriteInteger(kUndoSection, kUndoIconIndexKey,
                                        file.ReadInteger(keys.section, kIconIndexKey, 0)));
    }
    WrittenOrStop(file.WriteString(keys.section, keys.fileKey, iconFile));
    WrittenOrStop(file.WriteInteger(keys.section, kIconIndexKey, iconIndex));
}

void WriteRecordBack(const ProfileFile& file, const IconKeys& keys) {
    WrittenOrRaise(
        file.WriteString(keys.section, keys.fileKey, file.ReadString(kUndoSection, kUndoIconFileKey, L"")),
        file);
    WrittenOrRaise(
        file.WriteInteger(keys.section, kIconIndexKey, file.ReadInteger(kUndoSection, kUndoIconIndexKey, 0)),
        file);
    // Dropped last because both values above are read from it; a refused write raises before this
    // line and leaves the record for another try.
    WrittenOrRaise(file.DeleteSection(kUndoSection), file);
}

} // namespace lv
