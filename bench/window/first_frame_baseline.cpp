// The baseline of first_frame.sh: a minimal Qt Widgets program that shows the widgets of the window
// 计算受理费 (bare_widgets.h) and runs until it is ended. It has no handlers, icon or window layer.
#include <QApplication>
#include <QWidget>

#include "bench/window/bare_widgets.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bare::PrepareFonts();
    QWidget* top = bare::BuildWindow();
    bare::ShowWindow(top);
    const int status = QApplication::exec();
    delete top;
    return status;
}
