// A stand-in for the window layer's platform calls that writes every call down, for tests of links/.
#pragma once

#include <string>
#include <vector>

#include "ui/platform.h"

namespace recording_platform {

extern std::vector<std::string> addressesOpened;
extern int cursorLoads;
extern std::vector<ui::platform::Handle> cursorsSet;
extern ui::platform::Handle cursorToLoad;  // what LoadHandCursor answers

}  // namespace recording_platform
