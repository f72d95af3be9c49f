// The design description of the window 计算受理费: every control's place, size, text, font, colour,
// alignment, tab index and stacking, and the two texts built from the maker's details.
#pragma once

#include <string>
#include <string_view>

#include "ui/design.h"

// The notice of two lines that credits the maker, ending with a line break.
std::string NoticeText();

// Width in twips of a line of text in the window font: 180 a full-width character, 90 a half-width one.
int TextWidthTwips(std::string_view utf8Line);

// The last command of the fee boxes' menus, after those they share with 其他诉讼费用's boxes.
inline constexpr std::string_view kOtherFeesCommand = "其他诉讼费用…";

ui::WindowDesign MainWindowDesign();
