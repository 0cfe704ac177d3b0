// How the folder and favorite icon operations treat a write the system refuses: the
// setters stop where they are and say nothing; the restores raise "Unable to write to
// <file>" for the button's action to report.
#pragma once

#include "base/FileErrors.h"
#include "base/ProfileFile.h"

#include <string>

namespace lv {

// Thrown by WrittenOrStop and caught by the setter itself.
struct StopSilently {};

inline void WrittenOrStop(bool written) {
    if (!written)
        throw StopSilently{};
}

inline void WrittenOrRaise(bool written, const ProfileFile& file) {
    if (!written)
        throw FileError(UnableToWriteText(file.Path()));
}

} // namespace lv
