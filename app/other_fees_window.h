// The window 其他诉讼费用: the fees of the measures beside the acceptance fee for one amount, each with its
// working as the box's tooltip and both copied from the box's menu. Not modal; the main window makes it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/window.h"

class 其他诉讼费用 : public ui::Window {
public:
    explicit 其他诉讼费用(std::unique_ptr<ui::Backend> backend);

    // Shows the fees for an amount in yuan (not above 0: a case without an amount), loading the window
    // first when it is not loaded; a window already open shows the new amount.
    void ShowFor(double amount);

    ui::Label 标的额说明{*this, "标的额说明"};

    void Form_Load();

private:
    // What a fee box shows, and what its menu copies.
    struct Figure {
        ui::TextBox box;
        std::string text;
        std::optional<std::string> money;  // with capital numerals; none: no figure
        std::string working;
    };

    void Wire(Figure& figure);
    void Fill();

    double m_amount = 0;
    std::vector<Figure> m_figures;  // the fees for the amount, then the fees per case
};
