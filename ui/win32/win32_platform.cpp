// The real Windows functions behind ui/platform.h, looked up by library and entry name, in the system folder
// alone, at their first call, so that a missing library or entry is an error the top-level report shows, not
// a failed start.
#include <objbase.h>
#include <windows.h>

#include "common/errors.h"
#include "common/wide_text.h"
#include "ui/platform.h"
#include "ui/win32/shell_open.h"
#include "ui/win32/system_library.h"

namespace ui::win32 {
namespace {

template <class Function>
Function Entry(const char* library, const char* entry) {
    if (!SystemLibrary(Wide(library).c_str())) throw RuntimeError(std::string("无法加载 ") + library);
    const auto function = SystemEntry<Function>(Wide(library).c_str(), entry);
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

std::intptr_t ShellOpen(const char* file) {
    static const auto function = Entry<ShellExecuteFunction>("shell32.dll", "ShellExecuteA");
    ComForTheShell();
    return reinterpret_cast<std::intptr_t>(function(nullptr, nullptr, file, nullptr, nullptr, SW_SHOWNORMAL));
}

}  // namespace ui::win32

namespace ui::platform {

bool OpenAddress(std::string_view address) {
    // Above 32 is the shell's success.
    return win32::ShellOpen(ToAnsiCodePage(address).c_str()) > 32;
}

Handle LoadHandCursor() {
    static const auto function = win32::Entry<win32::LoadCursorFunction>("user32", "LoadCursorA");
    // IDC_HAND, the resource name "#32649" as an identifier.
    return reinterpret_cast<Handle>(function(nullptr, MAKEINTRESOURCEA(32649)));
}

Handle SetCursor(Handle cursor) {
    static const auto function = win32::Entry<win32::SetCursorFunction>("user32", "SetCursor");
    return reinterpret_cast<Handle>(function(reinterpret_cast<HCURSOR>(cursor)));
}

std::string ToAnsiCodePage(std::string_view utf8) {
    return Narrow(Wide(utf8), CP_ACP);
}

}  // namespace ui::platform
