// A seeded storm of user actions on the real window: typing any text into any box, clicks on every
// control and on empty places, scroll steps, Tab and Shift+Tab, Clear, mouse moves over the link.
// After every action the invariants hold. SLF_STORM_SEED and SLF_STORM_ACTIONS replay or lengthen a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "common/errors.h"
#include "fee/calculate.h"
#include "ui/test_probe.h"

namespace {

int EnvOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// The Calculate command on plain strings: what the boxes must show after a click.
struct ModelBox {
    std::string text;
    std::string Text() const { return text; }
    void SetText(std::string_view t) { text = t; }
};

class Storm {
public:
    explicit Storm(unsigned seed) : m_random(seed), m_window(ui::MakeBackend()), m_probe(ui::ProbeOf(m_window.BackendObject())) {
        m_probe.KeepErrorReports(true);
        m_window.Show();
        m_probe.ProcessEvents();
        for (const char* name : {"标的额", "受理费", "受理费减半"}) m_boxes.push_back(m_window.Id(name));
        for (const char* name : {"大图框", "法条依据按钮", "标的额", "受理费减半", "受理费", "清空按钮", "计算按钮", "滚动条"})
            m_focusable.insert(m_window.Id(name));
    }

    // Runs one action; returns what it was, for the failure message. What is scrolled out of view
    // cannot be pointed at, as for a user.
    std::string Step() {
        try {
            return Act();
        } catch (const std::out_of_range&) {
            m_probe.ProcessEvents();
            return "pointing out of view";
        }
    }

private:
    std::string Act() {
        const auto& controls = m_window.Design().controls;
        const int kind = Pick(0, 99);
        std::ostringstream what;
        if (kind < 30) {
            const ui::ControlId box = m_boxes[Pick(0, 2)];
            const std::string text = RandomText();
            what << "type " << text.size() << " bytes into " << controls[box].name;
            m_probe.TypeText(box, text);
        } else if (kind < 45) {
            what << "click 计算";
            Calculate();
        } else if (kind < 50) {
            what << "click 清空";
            m_probe.Click(m_window.Id("清空按钮"));
        } else if (kind < 62) {
            const ui::ControlId control = Pick(0, static_cast<int>(controls.size()) - 1);
            const std::string& name = controls[control].name;
            if (name == "计算按钮" || name == "清空按钮") return "nothing";
            what << "click " << name;
            m_probe.Click(control);
        } else if (kind < 72) {
            const int lines = Pick(0, 1) ? 1 : -1;
            what << "scroll " << lines;
            m_probe.ScrollLine(m_window.Id("滚动条"), lines);
        } else if (kind < 82) {
            const bool back = Pick(0, 1);
            what << (back ? "shift+tab" : "tab");
            m_probe.PressKey(back ? ui::Key::ShiftTab : ui::Key::Tab);
        } else if (kind < 86) {
            const bool enter = Pick(0, 1);
            what << (enter ? "enter" : "escape");
            m_probe.PressKey(enter ? ui::Key::Enter : ui::Key::Escape);
        } else {
            const ui::ControlId control = Pick(0, 2) ? m_window.Id("主页") : Pick(0, static_cast<int>(controls.size()) - 1);
            const ui::PixelRect box = m_probe.Geometry(control);
            ui::MouseArgs mouse;
            mouse.button = static_cast<std::int16_t>(Pick(0, 1));
            mouse.shift = static_cast<std::int16_t>(Pick(0, 7));
            what << "mouse over " << controls[control].name;
            m_probe.MouseMove(control, {Pick(0, std::max(0, box.width - 1)), Pick(0, std::max(0, box.height - 1))}, mouse);
        }
        m_probe.ProcessEvents();
        return what.str();
    }

public:
    // The invariants that every action keeps; empty when they hold.
    std::string Broken() {
        std::ostringstream broken;
        if (!m_window.Loaded()) broken << "no window loaded; ";
        if (m_probe.TopLevelWindows() != 1) broken << m_probe.TopLevelWindows() << " top-level windows; ";
        if (!m_window.Loaded()) return broken.str();
        const float top = m_window.大图框.Top();
        const int value = m_window.滚动条.Value();
        if (value < 0 || value > 11) broken << "scroll value " << value << "; ";
        if (top != 120 && top != -500.0f * value) broken << "page top " << top << " at value " << value << "; ";
        const auto focus = m_probe.Focus();
        if (!focus || m_focusable.count(*focus) == 0) broken << "focus off the focusable controls; ";
        if (m_expected) {
            if (m_window.受理费.Text() != m_expected->fee) broken << "fee box shows a wrong text; ";
            if (m_window.受理费减半.Text() != m_expected->half) broken << "half-fee box shows a wrong text; ";
            m_expected.reset();
        }
        return broken.str();
    }

    struct Expected {
        std::string fee, half;
    };

private:
    void Calculate() {
        // A move with the left button held over a button is a click too: its reports are not this one's.
        m_probe.TakeErrorReports();
        ModelBox amount{m_window.标的额.Text()}, fee{m_window.受理费.Text()}, half{m_window.受理费减半.Text()};
        bool failed = false;
        try {
            ::Calculate(amount, fee, half);
        } catch (const RuntimeError&) {
            failed = true;
        }
        m_probe.Click(m_window.Id("计算按钮"));
        m_expected = Expected{fee.text, half.text};
        m_probe.ProcessEvents();
        const auto reports = m_probe.TakeErrorReports();
        if (failed != !reports.empty()) m_expected = Expected{"<an error report exactly when the core fails>", ""};
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string RandomText() {
        static const std::vector<std::string> pieces = {
            "0", "1", "2", "5", "9", ".", "e", "E", "-", "+", " ", "元", ",", "a", "１", "\t", "1e400", "10242.70",
            "12345.67", "100000", "20000000", "\xff", "\xe5\x85", "万", "😀", "0.000001", "9999999999999999"};
        std::string text;
        const int length = Pick(0, 99) < 2 ? Pick(1000, 4000) : Pick(0, 12);
        for (int i = 0; i < length; ++i) text += pieces[Pick(0, static_cast<int>(pieces.size()) - 1)];
        return text;
    }

    std::mt19937 m_random;
    计算受理费 m_window;
    ui::TestProbe& m_probe;
    std::vector<ui::ControlId> m_boxes;
    std::set<ui::ControlId> m_focusable;
    std::optional<Expected> m_expected;
};

TEST(Storm, InvariantsHoldAfterEveryAction) {
    const unsigned seed = static_cast<unsigned>(EnvOr("SLF_STORM_SEED", 20261218));
    const int actions = EnvOr("SLF_STORM_ACTIONS", 10000);
    Storm storm(seed);
    for (int i = 0; i < actions; ++i) {
        const std::string action = storm.Step();
        const std::string broken = storm.Broken();
        ASSERT_TRUE(broken.empty()) << "seed " << seed << ", action " << i << " (" << action << "): " << broken
                                    << "\nreplay with SLF_STORM_SEED=" << seed << " SLF_STORM_ACTIONS=" << i + 1;
    }
}

}  // namespace
