// The real Windows functions behind ui/platform.h, looked up by library and entry name, in the system folder
// alone, at their first call, so that a missing library or entry is an error the top-level report shows, not
// a failed start.
#include <objbase.h>
#include <windows.h>

#include "common/errors.h"
#include "ui/platform.h"
#include "ui/win32/system_library.h"
#include "ui/win32/wide_text.h"

namespace ui::platform {
namespace {

template <class Function>
Function Entry(const char* library, const char* entry) {
    if (!win32::SystemLibrary(win32::Wide(library).c_str()))
        throw RuntimeError(std::string("无法加载 ") + library);
    const auto function = win32::SystemEntry<Function>(win32::Wide(library).c_str(), entry);
    if (!function) throw RuntimeError(std::string(library) + " 中没有 " + entry);
    return function;
}

using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using LoadCursorFunction = HCURSOR(WINAPI*)(HINSTANCE, LPCSTR);
using SetCursorFunction = HCURSOR(WINAPI*)(HCURSOR);

// The shell may run a verb through COM and asks its callers for an apartment-threaded COM without OLE1 DDE.
// Once for the thread, and kept to the end: the shell may hold COM objects on it after the call.
// S_FALSE is COM already set up this way; RPC_E_CHANGED_MODE is a multithreaded apartment someone else
// made first, which the shell then works in. Any other failure leaves the shell to open the address
// without COM, as it can for most, and is tried again at the next address.
void ComForTheShell() {
    thread_local bool ready = false;
    if (ready) return;
    static const auto function = Entry<CoInitializeExFunction>("ole32.dll", "CoInitializeEx");
    const HRESULT result = function(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ready = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
}

}  // namespace

std::intptr_t ShellExecuteA(Handle window, const char* operation, const char* file, const char* parameters,
                            const char* directory, int showCommand) {
    static const auto function = Entry<ShellExecuteFunction>("shell32.dll", "ShellExecuteA");
    ComForTheShell();
    return reinterpret_cast<std::intptr_t>(
        function(reinterpret_cast<HWND>(window), operation, file, parameters, directory, showCommand));
}

Handle LoadCursorA(Handle instance, const char* cursorName) {
    static const auto function = Entry<LoadCursorFunction>("user32", "LoadCursorA");
    return reinterpret_cast<Handle>(function(reinterpret_cast<HINSTANCE>(instance), cursorName));
}

Handle SetCursor(Handle cursor) {
    static const auto function = Entry<SetCursorFunction>("user32", "SetCursor");
    return reinterpret_cast<Handle>(function(reinterpret_cast<HCURSOR>(cursor)));
}

std::string ToAnsiCodePage(std::string_view utf8) {
    const std::wstring wide = win32::Wide(utf8);
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // No default character given: the system puts its own, "?", for what the code page lacks.
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace ui::platform
