// The console program shoulifei-fee: each amount's fees, from the command line or one a line from
// standard input, as text or as CSV. The same functions as the window; no window, no platform call.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Runs the program over its arguments (without the program's name), all text in UTF-8. Returns the exit
// code: 0 when every amount was read, 1 when any was not (the others are still written), 2 for a wrong
// option.
int RunFeeConsole(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);
