// shoulifei-fee: the console program's start. On Windows the arguments come as UTF-16 and the console
// is set to UTF-8, so that "50万" reaches the reader as typed whatever the ANSI code page.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/fee_console.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace {
std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(size > 0 ? size - 1 : 0, '\0');
        if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    LocalFree(wide);
    return args;
}
}  // namespace
#else
namespace {
std::vector<std::string> Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    // The program writes its own line ends: CSV rows end in CR LF, text lines in LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    try {
        return RunFeeConsole(Arguments(argc, argv), std::cin, std::cout, std::cerr);
    } catch (const std::exception&) {
        std::cerr << "shoulifei-fee：内存不足\n";
        return 1;
    }
}
