// The Linux program's command line: --help and --version answered on standard output, anything else
// but no argument at all refused with a short usage on standard error. It touches no window system;
// the Windows program does not read its command line.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

// The exit code when the command line was answered without a window (0, or 2 for a misuse), or none
// when the window is to start. args are the arguments after the program's name.
std::optional<int> AnswerCommandLine(std::span<const std::string_view> args, std::ostream& out,
                                     std::ostream& err);
