#include "tests/recording_platform.h"

namespace recording_platform {
std::vector<ShellCall> shellCalls;
std::vector<CursorLoad> cursorLoads;
std::vector<ui::platform::Handle> cursorsSet;
ui::platform::Handle cursorToLoad = 0x1234;
}  // namespace recording_platform

namespace ui::platform {

std::intptr_t ShellExecuteA(Handle window, const char* operation, const char* file, const char* parameters,
                            const char* directory, int showCommand) {
    recording_platform::shellCalls.push_back({window, operation != nullptr, parameters != nullptr,
                                              directory != nullptr, file ? file : "", showCommand});
    return 42;
}

Handle LoadCursorA(Handle instance, const char* cursorName) {
    recording_platform::cursorLoads.push_back({instance, reinterpret_cast<std::uintptr_t>(cursorName)});
    return recording_platform::cursorToLoad;
}

Handle SetCursor(Handle cursor) {
    recording_platform::cursorsSet.push_back(cursor);
    return 0;
}

std::string ToAnsiCodePage(std::string_view utf8) {
    return "ansi:" + std::string(utf8);
}

}  // namespace ui::platform
