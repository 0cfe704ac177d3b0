// Icon and animated-cursor files built in memory for the companion's tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lvtest {

// An icon file of one opaque size x size image of a single colour.
std::vector<std::uint8_t> SolidIcoFile(COLORREF color, int size = 32);

// An icon file whose one image is a PNG stream that claims width x height pixels.
std::vector<std::uint8_t> PngIcoFile(std::uint32_t width, std::uint32_t height);

struct AniSpec {
    std::vector<std::vector<std::uint8_t>> frames; // icon files
    std::uint32_t rate = 10;                       // anih default, 1/60 s
    std::vector<std::uint32_t> sequence;           // "seq " chunk when not empty
    std::vector<std::uint32_t> rates;              // "rate" chunk when not empty
    std::uint32_t flags = 1;                       // 1: frames are icons
};
std::vector<std::uint8_t> BuildAniFile(const AniSpec& spec);

// A 24-bit bitmap file of one colour.
std::vector<std::uint8_t> SolidBmpFile(COLORREF color, int width, int height);

void WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::wstring& path);

// The colour at the centre of an icon, as COLORREF; CLR_INVALID when it cannot be read.
COLORREF IconCenterColor(HICON icon);

} // namespace lvtest
