// Hostile files for the readers' budget tests, each as large as its reader accepts and
// built to make the reader do as much as the file can make it do: many entries sharing
// one image, counts at their maximum, names at their longest, claims far beyond the bytes
// behind them. Written to disk as they are made, a megabyte at a time, so that making one
// adds little to the memory of the process that then reads it.
#pragma once

#include <cstdint>
#include <string>

namespace lvbudget {

// An ".ico" (or, with cursor, ".cur") file of `size` bytes: 65,535 directory entries over
// as many distinct 1024 x 1024 images as fit, each entry naming one of them in turn.
void WriteHostileIconFile(const std::wstring& path, std::uint64_t size, bool cursor);

// An ".ani" file of `size` bytes: a "rate" and a "seq " chunk of a quarter of it each (of
// at most maxSteps steps), and in the rest as many frames as fit (at most maxFrames), each
// one image of side x side.
void WriteHostileAniFile(const std::wstring& path, std::uint64_t size, int side = 1024,
                         std::uint64_t maxFrames = UINT64_MAX, std::uint64_t maxSteps = UINT64_MAX);

// A new-executable file of `size` bytes (for ".dll" and ".icl" alike): one block of
// 65,535 icons sharing one image, then as many blocks of 65,535 icon groups as fit, each
// group named by one 255-character name and all sharing one group of 65,535 entries.
void WriteHostileNeFile(const std::wstring& path, std::uint64_t size);

// A portable-executable file of `size` bytes: 65,535 named (by one name of 1,000
// characters) and 65,535 numbered icon groups sharing one group of 65,535 entries, and
// 65,535 icons sharing one image.
void WriteHostilePeFile(const std::wstring& path, std::uint64_t size);

// A 1-bit ".bmp" of width x height, padded to `size` bytes.
void WriteHostileBmpFile(const std::wstring& path, int width, int height, std::uint64_t size);

// The headers of a progressive CMYK JPEG picture of width x height and no picture data, padded
// to `size` bytes: the decoder sets up for the whole picture and finds nothing in it.
void WriteHostileJpegFile(const std::wstring& path, int width, int height, std::uint64_t size);

// A skin file of `size` bytes with `entries` pictures. shared: every entry names the same
// 1-bit picture of width x height. Otherwise each entry has a bitmap header of its own
// claiming width x height, all of them over the same pixel bits.
void WriteHostileSkinFile(const std::wstring& path, std::uint64_t size, int entries, int width, int height,
                          bool shared);

// An INI-format text of `size` bytes: `line` repeated (cut at the end), after the header
// line `header` when it is not empty.
void WriteRepeatedLines(const std::wstring& path, std::uint64_t size, const std::string& header,
                        const std::string& line);

// The ways a look file of `size` bytes can make its reader do the most (formats/LookFile.h):
enum class HostileLook {
    // Every entry the directory may hold, all over one stream of 16 MiB of zeros and each
    // named by the manifest: the files unpack to more than a look's may in all.
    SharedStream,
    // One entry claiming the largest size a look's file may have, over a stream of a
    // gigabyte of zeros: more than the entry claims.
    StreamLongerThanClaimed,
    // A manifest of the most lines a look may have, each naming one of the most entries.
    ManifestOfMostLines,
};
// The rest of the file is a stored entry the look does not use, which pads it to size.
void WriteHostileLookFile(const std::wstring& path, std::uint64_t size, HostileLook kind);

} // namespace lvbudget
