// The baseline of the window benchmarks: the widgets of the window 计算受理费 (same kinds, geometry,
// texts, fonts and colour) built by hand with plain Qt, without the window layer, the design table or the
// backend. It is what Qt alone costs; it handles no event and is never part of the program.
#pragma once

class QWidget;

namespace bare {

// Once per process, after the QApplication: the same font substitutions as the backend.
void PrepareFonts();

// A new, hidden top-level widget holding all the controls; the caller owns it.
QWidget* BuildWindow();

// Shows it as the program does: focus on the page box.
void ShowWindow(QWidget* top);

}  // namespace bare
