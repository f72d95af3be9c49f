// The design description of a window: plain data, the same table for both backends. Every member has
// a default, so that a row written with designated initialisers names only what it sets.
// It says how a window looks when it is loaded; nothing here changes at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class ControlKind { CommandButton, Label, TextBox, PictureBox, VScrollBar, Line };

enum class Alignment { Left, Centre };

struct FontDesign {
    std::string face{};
    double points = 9;
    int weight = 400;  // 700 is bold
    int charset = 0;   // 134 is GB2312
    bool operator==(const FontDesign&) const = default;
};

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

struct ControlDesign {
    std::string name{};
    ControlKind kind = ControlKind::Label;
    std::string container{};  // empty: the window itself; otherwise the name of a picture box
    // Twips, from the top-left corner of the container's client area; outer size, border included.
    int left = 0, top = 0, width = 0, height = 0;
    // A line's two ends, in twips, in place of the box above.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text{};                  // UTF-8; "\r\n" breaks a label's line
    std::optional<FontDesign> font{};    // none: the window font
    std::optional<Colour> foreColour{};  // none: the window system's default
    Alignment alignment = Alignment::Left;
    int tabIndex = -1;          // lines have none; labels have one but never take the focus
    bool stackedOnTop = false;  // drawn after the siblings it overlaps, and gets the mouse within its box
    // What a screen reader is told. A control named by a label takes that label's text as its name; a
    // label that opens an address is a link, named by the address.
    std::string labelledBy{};   // the name of a label in the same container
    std::string linkAddress{};  // only a label has one
    // A text box's context menu (right click, the menu key, Shift+F10): the edit commands, then a separator
    // and these commands, each raised as the window's context command of that text.
    std::vector<std::string> contextCommands{};
    // A text box that shows a figure the user cannot type over; it can still be selected and copied.
    bool readOnly = false;
};

struct WindowDesign {
    std::string caption;
    int clientWidth = 0, clientHeight = 0;  // twips
    FontDesign font;                        // the window font
    std::vector<ControlDesign> controls;    // loaded in this order, each into its container
    // Where a touch has no hover and no right button (a phone's page): the text box whose tooltip is shown
    // as text below the results, and with it the commands of the text boxes' menus as buttons there.
    std::string workingInView{};
};

// 1440 twips an inch; at 96 dots per inch a pixel is 15 twips.
inline int TwipsToPixels(double twips, double dotsPerInch = 96) {
    const double pixels = twips * dotsPerInch / 1440.0;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

}  // namespace ui
