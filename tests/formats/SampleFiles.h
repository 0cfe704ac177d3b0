// The checked-in sample files of the format tests, read through the Windows API.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lvtest {

// Full path of a file in tests/formats/corpus or tests/formats/data.
std::wstring CorpusPath(const std::wstring& name);
std::wstring DataPath(const std::wstring& name);
// The names of every file in the corpus.
std::vector<std::wstring> CorpusFiles();
std::vector<std::uint8_t> ReadSample(const std::wstring& path);
std::string Narrow(const std::wstring& s);

} // namespace lvtest
