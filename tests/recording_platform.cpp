#include "tests/recording_platform.h"

namespace recording_platform {
std::vector<std::string> addressesOpened;
int cursorLoads = 0;
std::vector<ui::platform::Handle> cursorsSet;
ui::platform::Handle cursorToLoad = 0x1234;
}  // namespace recording_platform

namespace ui::platform {

bool OpenAddress(std::string_view address) {
    recording_platform::addressesOpened.emplace_back(address);
    return true;
}

Handle LoadHandCursor() {
    ++recording_platform::cursorLoads;
    return recording_platform::cursorToLoad;
}

Handle SetCursor(Handle cursor) {
    recording_platform::cursorsSet.push_back(cursor);
    return 0;
}

}  // namespace ui::platform
