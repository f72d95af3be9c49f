// Windows DLLs loaded at run time from the system folder alone, never from the program's folder or the
// working folder, where anyone who can write a file may put a DLL of the same name. Nothing else.
#pragma once

#include <windows.h>

namespace ui::win32 {

// Every later load by name, the system's own on our behalf included, searches the system folder
// alone. Called first thing, before any library is loaded at run time.
void LoadLibrariesFromSystemOnly() noexcept;

// The library by file name ("oleacc.dll"), from the system folder; null when it cannot be loaded.
HMODULE SystemLibrary(const wchar_t* name) noexcept;

// An entry of a system library, or null.
template <class Function>
Function SystemEntry(const wchar_t* library, const char* entry) noexcept {
    HMODULE module = SystemLibrary(library);
    FARPROC address = module ? GetProcAddress(module, entry) : nullptr;
    // Through the generic function pointer type, which converts to any other without a warning.
    return address ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address)) : nullptr;
}

}  // namespace ui::win32
