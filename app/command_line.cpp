#include "app/command_line.h"

#include <algorithm>
#include <ostream>

#include "app/version.h"

namespace {

constexpr int kMisuse = 2;  // as getopt's programs exit on a wrong option

void Usage(std::ostream& to) {
    to << "用法 (usage): shoulifei [--help | --version]\n";
}

void Help(std::ostream& out) {
    Usage(out);
    out << "\n"
           "打开窗口“计算受理费”：输入争议金额（元），按“计算”，得到按全国统一标准\n"
           "计算的案件受理费及其减半。不带参数即启动窗口。\n"
           "Opens the window 计算受理费, a calculator for the case acceptance fee of a\n"
           "Chinese court. With no argument it starts the window.\n"
           "\n"
           "选项 (options):\n"
           "  -h, --help     显示本说明并退出 (show this help and exit)\n"
           "  -V, --version  显示版本并退出 (show the version and exit)\n";
}

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

bool IsVersion(std::string_view arg) {
    return arg == "--version" || arg == "-V";
}

}  // namespace

std::optional<int> AnswerCommandLine(std::span<const std::string_view> args, std::ostream& out,
                                     std::ostream& err) {
    if (args.empty()) return std::nullopt;
    if (args.size() == 1 && IsHelp(args[0])) {
        Help(out);
        return 0;
    }
    if (args.size() == 1 && IsVersion(args[0])) {
        out << "计算受理费 (shoulifei) " << ProgramVersion << "\n";
        return 0;
    }
    // The first argument not understood; when each one is, the one too many.
    const auto unknown = std::find_if_not(args.begin(), args.end(),
                                          [](std::string_view arg) { return IsHelp(arg) || IsVersion(arg); });
    const std::string_view wrong = unknown != args.end() ? *unknown : args[1];
    err << "shoulifei: 无法识别的参数 (unrecognised argument): " << wrong << "\n";
    Usage(err);
    err << "详见 (see): shoulifei --help\n";
    return kMisuse;
}
