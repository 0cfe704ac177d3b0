// Icon and cursor files made by the tests themselves: one 32x32 picture of a single colour.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lvtest {

// The bytes of an .ico file (or, with cursor, a .cur file with its hot spot at 0,0).
std::string MakeIconFileBytes(COLORREF colour, bool cursor = false);

// An .ico file of several images, each of its side (up to 256) and one colour, in order.
struct SolidImage {
    int side;
    COLORREF colour;
};
std::string MakeIconFileBytes(const std::vector<SolidImage>& images);

// The full path of the running test program: a program file with icon resources of its own
// (the built-in pictures), usable as a stand-in for a system library.
std::wstring OwnProgramPath();

// Copies a file, creating the target's folder; fails the test when it cannot.
void CopyFileTo(const std::wstring& from, const std::wstring& to);

} // namespace lvtest

namespace lvtest {

// Replaces a file's bytes; fails the test when it cannot.
void WriteBytes(const std::wstring& path, const std::string& bytes);
// A file's bytes; "<missing>" when it cannot be read.
std::string ReadBytes(const std::wstring& path);

} // namespace lvtest
