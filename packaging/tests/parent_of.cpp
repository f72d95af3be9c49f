// For the installer test: of the first running process of the given name, prints its id, the id of the
// process that started it and that one's file name ("gone" once it has ended), or "none" when no such
// process runs. parent_of <name.exe>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>

namespace {
bool Find(DWORD pid, const wchar_t* name, PROCESSENTRY32W& found) {
    HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (all == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool ok = false;
    for (BOOL more = Process32FirstW(all, &entry); more && !ok; more = Process32NextW(all, &entry))
        if (name ? _wcsicmp(entry.szExeFile, name) == 0 : entry.th32ProcessID == pid) {
            found = entry;
            ok = true;
        }
    CloseHandle(all);
    return ok;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    PROCESSENTRY32W child{}, parent{};
    if (!Find(0, argv[1], child)) {
        std::puts("none");
        return 1;
    }
    std::printf("%lu %lu %ls\n", child.th32ProcessID, child.th32ParentProcessID,
                Find(child.th32ParentProcessID, nullptr, parent) ? parent.szExeFile : L"gone");
    return 0;
}
