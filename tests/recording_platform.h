// A stand-in for the window layer's platform calls that writes every call down, for tests of links/.
#pragma once

#include <string>
#include <vector>

#include "ui/platform.h"

namespace recording_platform {

struct ShellCall {
    ui::platform::Handle window;
    bool hasOperation, hasParameters, hasDirectory;
    std::string file;
    int showCommand;
};

struct CursorLoad {
    ui::platform::Handle instance;
    std::uintptr_t name;
};

extern std::vector<ShellCall> shellCalls;
extern std::vector<CursorLoad> cursorLoads;
extern std::vector<ui::platform::Handle> cursorsSet;
extern ui::platform::Handle cursorToLoad;  // what LoadCursorA answers

}  // namespace recording_platform
