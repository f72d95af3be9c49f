// shoulifei-fee: the console program's start, and its files. On Windows the arguments come as UTF-16, a
// console is written with WriteConsoleW and read with ReadConsoleW, so that Chinese shows right whatever
// its code page, and files and pipes get the UTF-8 bytes; no C++ stream is used, which a static link would
// pay for with all of their locale code.
#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/fee_console.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "common/wide_text.h"

namespace {

std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i) args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

bool IsConsole(HANDLE handle) {
    DWORD mode;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

class StandardInput : public ByteSource {
public:
    StandardInput() : m_handle(GetStdHandle(STD_INPUT_HANDLE)), m_console(IsConsole(m_handle)) {}

    bool Read(char* buffer, std::size_t size, std::size_t& count) override {
        count = 0;
        if (m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE) return true;  // none: an empty input
        if (m_console) return ReadConsole(buffer, size, count);
        DWORD got = 0;
        if (!ReadFile(m_handle, buffer, static_cast<DWORD>(size), &got, nullptr))
            return GetLastError() == ERROR_BROKEN_PIPE;  // the writer closed its end: the end of the input
        count = got;
        return true;
    }

private:
    HANDLE m_handle;
    bool m_console;
    std::string m_pending;  // UTF-8 read from the console and not yet handed on

    // Typed text as UTF-8; Ctrl+Z at the start of a line ends it, as it ends a file typed at a prompt.
    bool ReadConsole(char* buffer, std::size_t size, std::size_t& count) {
        if (m_pending.empty()) {
            wchar_t wide[4096];
            DWORD got = 0;
            if (!ReadConsoleW(m_handle, wide, 4096, &got, nullptr)) return false;
            if (got > 0 && wide[0] == 0x1A) got = 0;
            NarrowInto(std::wstring_view(wide, got), CP_UTF8, m_pending);
        }
        count = std::min(size, m_pending.size());
        m_pending.copy(buffer, count);
        m_pending.erase(0, count);
        return true;
    }
};

class StandardSink : public ByteSink {
public:
    explicit StandardSink(DWORD which) : m_handle(GetStdHandle(which)), m_console(IsConsole(m_handle)) {}

    bool Write(std::string_view bytes) override {
        if (m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE) return false;
        if (m_console) {
            // Whole lines of UTF-8 come here: no character is cut between two writes.
            WideInto(bytes, m_wide);
            for (std::size_t done = 0; done < m_wide.size();) {
                DWORD written = 0;
                const auto chunk = static_cast<DWORD>(std::min<std::size_t>(m_wide.size() - done, 8192));
                if (!WriteConsoleW(m_handle, m_wide.data() + done, chunk, &written, nullptr) || written == 0)
                    return false;
                done += written;
            }
            return true;
        }
        for (std::size_t done = 0; done < bytes.size();) {
            DWORD written = 0;
            if (!WriteFile(m_handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                           nullptr) ||
                written == 0)
                return false;
            done += written;
        }
        return true;
    }

private:
    HANDLE m_handle;
    bool m_console;
    std::wstring m_wide;
};

}  // namespace

int main() {
    StandardInput in;
    StandardSink out(STD_OUTPUT_HANDLE);
    StandardSink err(STD_ERROR_HANDLE);
    try {
        return RunFeeConsole(Arguments(), in, out, err);
    } catch (const std::bad_alloc&) {
        err.Write("shoulifei-fee：内存不足\n");
        return 1;
    }
}

#else
#include <unistd.h>

#include <cerrno>

namespace {

class StandardInput : public ByteSource {
public:
    bool Read(char* buffer, std::size_t size, std::size_t& count) override {
        for (;;) {
            const ssize_t got = read(STDIN_FILENO, buffer, size);
            if (got >= 0) {
                count = static_cast<std::size_t>(got);
                return true;
            }
            if (errno != EINTR) return false;
        }
    }
};

class StandardSink : public ByteSink {
public:
    explicit StandardSink(int fd) : m_fd(fd) {}

    bool Write(std::string_view bytes) override {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t written = write(m_fd, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            done += static_cast<std::size_t>(written);
        }
        return true;
    }

private:
    int m_fd;
};

}  // namespace

int main(int argc, char** argv) {
    StandardInput in;
    StandardSink out(STDOUT_FILENO);
    StandardSink err(STDERR_FILENO);
    try {
        return RunFeeConsole(std::vector<std::string>(argv + 1, argv + argc), in, out, err);
    } catch (const std::bad_alloc&) {
        err.Write("shoulifei-fee：内存不足\n");
        return 1;
    }
}

#endif
