// The console program shoulifei-fee: each amount's fees, from the command line or from standard input
// (one amount a line, or a CSV case list's column kept with all its other columns), written as text or as
// CSV in UTF-8. Input is UTF-8 or GB18030, decided per file and then per line. The same fee functions as the
// window, figures only: no working text. It streams, one line at a time, so memory stays flat. It touches
// no window system; the platform's files come in as the two byte streams below.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program's input, standard input on each platform.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer and their number in count, 0 at the end of the input; false on a read
    // error.
    virtual bool Read(char* buffer, std::size_t size, std::size_t& count) = 0;
};

// Standard output or standard error. Each write is whole lines of UTF-8.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False when the bytes could not all be written.
    virtual bool Write(std::string_view bytes) = 0;
};

// Runs the program over its arguments (without the program's name), in UTF-8. Returns the exit code: 0
// when every amount was read, 1 when any was not (the others are still written) or the input could not be
// read or the output written, 2 for a wrong command line (nothing written then).
int RunFeeConsole(const std::vector<std::string>& args, ByteSource& in, ByteSink& out, ByteSink& err);
