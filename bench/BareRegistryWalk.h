// The least any walk of the registered icons can do, the baseline of the discovery and
// start-up benchmarks: enumerate HKEY_CLASSES_ROOT (and "clsid"), open each key, open its
// "defaulticon" and read that key's default value, nothing else.
#pragma once

namespace lvbench {

// Returns the number of "defaulticon" values read.
int BareRegistryWalk();

} // namespace lvbench
