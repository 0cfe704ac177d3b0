/*
 * Turns a caught exception into one line of debugger output. LogCaughtError assembles the line,
 * MessageOf supplies the text by rethrowing the stored exception, and a failure on the way ends in
 * a fixed text that needs no memory.
 */
#include "base/ErrorLog.h"

#include "base/FileErrors.h"
#include "base/RegIniFile.h"
#include "base/Utf8.h"

#include <windows.h>

#include <new>
#include <string>

namespace lv {

namespace {

std::wstring MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const RegistryError& e) {
        // Messages held as wide text come back unconverted; FileError derives from std::exception,
        // so its handler must stand before that one.
        return e.Message();
    } catch (const FileError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return FromUtf8(e.what());
    } catch (...) {
        return L"unknown error";
    }
}

} // namespace

void LogCaughtError(const wchar_t* where, const std::exception_ptr& error) noexcept {
    try {
        std::wstring line = L"Lumivista: ";
        line += where;
        line += L": ";
        line += error ? MessageOf(error) : L"no error";
        line += L"\n";
        OutputDebugStringW(line.c_str());
    } catch (...) {
        // Out of memory while logging: nothing more can be done.
        OutputDebugStringW(L"Lumivista: an error could not be logged\n");
    }
}

} // namespace lv
