// The design description of the window 其他诉讼费用: the fees of the measures for the amount of the main
// window, one row a fee, then the fees per case as a table. Its texts are set when it is opened.
#pragma once

#include <string>
#include <string_view>

#include "ui/design.h"

// The menu of every fee box after the edit commands, in this order.
inline constexpr std::string_view kCopyMoneyCommand = "复制金额（含大写）";
inline constexpr std::string_view kCopyWorkingCommand = "复制计算过程";

// The name of the box of the n-th fee per case (from 0), and of the label before it.
std::string FixedFeeBoxName(std::size_t n);

ui::WindowDesign OtherFeesWindowDesign();
