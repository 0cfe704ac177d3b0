// The maker's web site, opened in the user's browser by the shell.
#pragma once

#include <string>

namespace lv {

// "http://" or "https://" (either case) followed by at least one character.
bool IsWebAddress(const std::wstring& text);

// The shell's "open" action on the address, in a normal window. Only a web address is
// opened: the address is a setting anyone may write, and the shell would run a program
// named in its place. False when nothing was opened; the program reports no failure.
bool OpenWebAddress(const std::wstring& address);

} // namespace lv
