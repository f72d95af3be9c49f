// A seeded mix of what users do to the window 计算受理费, for the storm test and the soak benchmark:
// typing or pasting any text into any box, clicks on every control, scroll steps, Tab and Shift+Tab,
// Enter and Esc, mouse moves over the link and elsewhere. It checks nothing itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "ui/testing/test_probe.h"

class UserActions {
public:
    enum class Kind { Type, Calculate, Clear, ClickAny, Scroll, Tab, EnterOrEscape, MouseMove };

    UserActions(计算受理费& window, ui::TestProbe& probe, unsigned seed)
        : m_window(window), m_probe(probe), m_random(seed) {
        for (const char* name : {"标的额", "受理费", "受理费减半"}) m_boxes.push_back(m_window.Id(name));
    }

    // The mix: typing most, then 计算, clicks anywhere, scrolling, keys and mouse moves.
    Kind PickKind() {
        const int roll = Pick(0, 99);
        if (roll < 30) return Kind::Type;
        if (roll < 45) return Kind::Calculate;
        if (roll < 50) return Kind::Clear;
        if (roll < 62) return Kind::ClickAny;
        if (roll < 72) return Kind::Scroll;
        if (roll < 82) return Kind::Tab;
        if (roll < 86) return Kind::EnterOrEscape;
        return Kind::MouseMove;
    }

    // Does one action of this kind and says what it was. What is scrolled out of view cannot be pointed
    // at, as for a user: that action does nothing.
    std::string Do(Kind kind) {
        std::string what;
        try {
            what = Act(kind);
        } catch (const std::out_of_range&) {
            what = "pointing out of view";
        }
        m_probe.ProcessEvents();
        return what;
    }

private:
    std::string Act(Kind kind) {
        const auto& controls = m_window.Design().controls;
        std::ostringstream what;
        switch (kind) {
            case Kind::Type: {
                const ui::ControlId box = m_boxes[Pick(0, 2)];
                const std::string text = RandomText();
                what << "type " << text.size() << " bytes into " << controls[box].name;
                m_probe.TypeText(box, text);
                break;
            }
            case Kind::Calculate:
                what << "click 计算";
                m_probe.Click(m_window.Id("计算按钮"));
                break;
            case Kind::Clear:
                what << "click 清空";
                m_probe.Click(m_window.Id("清空按钮"));
                break;
            case Kind::ClickAny: {
                // The two command buttons have kinds of their own, so that their share stays as set.
                const ui::ControlId control = Pick(0, static_cast<int>(controls.size()) - 1);
                const std::string& name = controls[control].name;
                if (name == "计算按钮" || name == "清空按钮") return "nothing";
                what << "click " << name;
                m_probe.Click(control);
                break;
            }
            case Kind::Scroll: {
                const int lines = Pick(0, 1) ? 1 : -1;
                what << "scroll " << lines;
                m_probe.ScrollLine(m_window.Id("滚动条"), lines);
                break;
            }
            case Kind::Tab: {
                const bool back = Pick(0, 1);
                what << (back ? "shift+tab" : "tab");
                m_probe.PressKey(back ? ui::Key::ShiftTab : ui::Key::Tab);
                break;
            }
            case Kind::EnterOrEscape: {
                const bool enter = Pick(0, 1);
                what << (enter ? "enter" : "escape");
                m_probe.PressKey(enter ? ui::Key::Enter : ui::Key::Escape);
                break;
            }
            case Kind::MouseMove: {
                const ui::ControlId control =
                    Pick(0, 2) ? m_window.Id("主页") : Pick(0, static_cast<int>(controls.size()) - 1);
                const ui::PixelRect box = m_probe.Geometry(control);
                ui::MouseArgs mouse;
                mouse.button = static_cast<std::int16_t>(Pick(0, 1));
                mouse.shift = static_cast<std::int16_t>(Pick(0, 7));
                const ui::PixelPoint at{Pick(0, std::max(0, box.width - 1)),
                                        Pick(0, std::max(0, box.height - 1))};
                // With the left button held, a move over a command button is a click on some backends:
                // the mix keeps its clicks to the kinds of their own, so that move lets the button go.
                if ((mouse.button & 1) && OverACommandButton(control, at)) mouse.button &= ~1;
                what << "mouse over " << controls[control].name << " holding " << mouse.button;
                m_probe.MouseMove(control, at, mouse);
                break;
            }
        }
        return what.str();
    }

    // A control's box in the window's client area: the page's children move with the page.
    ui::PixelRect InWindow(ui::ControlId control) const {
        ui::PixelRect box = m_probe.Geometry(control);
        const std::string& container = m_window.Design().controls[control].container;
        if (!container.empty()) {
            const ui::PixelRect parent = InWindow(m_window.Id(container));
            box.left += parent.left;
            box.top += parent.top;
        }
        return box;
    }

    bool OverACommandButton(ui::ControlId control, ui::PixelPoint at) const {
        const ui::PixelRect box = InWindow(control);
        const int x = box.left + at.x, y = box.top + at.y;
        for (ui::ControlId id = 0; id < m_window.Design().controls.size(); ++id) {
            if (m_window.Design().controls[id].kind != ui::ControlKind::CommandButton) continue;
            const ui::PixelRect button = InWindow(id);
            if (x >= button.left && x < button.left + button.width && y >= button.top &&
                y < button.top + button.height)
                return true;
        }
        return false;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Mostly short texts of number-like pieces; now and then a long paste. Invalid UTF-8 included.
    std::string RandomText() {
        static const std::vector<std::string> pieces = {
            "0",        "1",      "2",        "5",    "9",        ".",  "e",  "E",        "-",
            "+",        " ",      "元",       ",",    "a",        "１", "\t", "1e400",    "10242.70",
            "12345.67", "100000", "20000000", "\xff", "\xe5\x85", "万", "😀",  "0.000001", "9999999999999999"};
        std::string text;
        const int length = Pick(0, 99) < 2 ? Pick(1000, 4000) : Pick(0, 12);
        for (int i = 0; i < length; ++i) text += pieces[Pick(0, static_cast<int>(pieces.size()) - 1)];
        return text;
    }

    计算受理费& m_window;
    ui::TestProbe& m_probe;
    std::mt19937 m_random;
    std::vector<ui::ControlId> m_boxes;
};
