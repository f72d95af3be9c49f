// A DLL that leaves a mark, "<its own path>.ran", when a process loads it: a stand-in for one an
// adversary put beside the program. It exports what the program once imported from oleacc.dll, so that
// a program which still imports it would start with it, and run it.
#include <windows.h>

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return TRUE;
    lstrcatW(path, L".ran");
    HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
    return TRUE;
}

HRESULT WINAPI CreateStdAccessibleObject(HWND, LONG, REFIID, void** out) {
    if (out) *out = nullptr;
    return E_FAIL;
}

LRESULT WINAPI LresultFromObject(REFIID, WPARAM, LPUNKNOWN) {
    return E_FAIL;
}

HRESULT WINAPI AccessibleObjectFromWindow(HWND, DWORD, REFIID, void** out) {
    if (out) *out = nullptr;
    return E_FAIL;
}

}  // extern "C"
