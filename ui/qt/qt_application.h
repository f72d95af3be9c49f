// Starts the process's QApplication: Qt's own texts in simplified Chinese whatever the user's locale,
// the desktop file's name said to the desktop, fontconfig's configuration read meanwhile on a thread of
// its own, and, where no window system can be reached, one clear line and exit code 1 in place of Qt's
// abort. The icon, fonts and windows are the backend's.
#pragma once

namespace ui::qt {

// Makes the QApplication once; later calls do nothing.
void StartApplication();

}  // namespace ui::qt
