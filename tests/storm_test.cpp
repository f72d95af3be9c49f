// A seeded storm of user actions on the real window: typing any text into any box, clicks on every
// control and on empty places, scroll steps, Tab and Shift+Tab, Clear, mouse moves over the link.
// After every action the invariants hold. SLF_STORM_SEED and SLF_STORM_ACTIONS replay or lengthen a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "common/errors.h"
#include "fee/calculate.h"
#include "tests/shown_window.h"
#include "tests/user_actions.h"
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
    explicit Storm(unsigned seed)
        : m_window(m_shown.W()), m_probe(m_shown.Probe()), m_actions(m_window, m_probe, seed) {
        for (const char* name :
             {"大图框", "法条依据按钮", "标的额", "受理费减半", "受理费", "清空按钮", "计算按钮", "滚动条"})
            m_focusable.insert(m_window.Id(name));
    }

    // Runs one action; returns what it was, for the failure message.
    std::string Step() {
        const UserActions::Kind kind = m_actions.PickKind();
        if (kind != UserActions::Kind::Calculate) return m_actions.Do(kind);

        // A move with the left button held over a button is a click too: its reports are not this one's.
        m_shown.Reports();
        ModelBox amount{m_window.标的额.Text()}, fee{m_window.受理费.Text()},
            half{m_window.受理费减半.Text()};
        bool failed = false;
        try {
            ::Calculate(amount, fee, half);
        } catch (const RuntimeError&) {
            failed = true;
        }
        const std::string what = m_actions.Do(kind);
        if (what != "click 计算") return what;  // scrolled out of view: no click, nothing to expect
        m_expected = Expected{fee.text, half.text};
        const auto reports = m_shown.Reports();
        if (failed != !reports.empty())
            m_expected = Expected{"<an error report exactly when the core fails>", ""};
        return what;
    }

    // The invariants that every action keeps; empty when they hold.
    std::string Broken() {
        std::ostringstream broken;
        if (!m_window.Loaded()) broken << "no window loaded; ";
        if (m_probe.TopLevelWindows() != 1) broken << m_probe.TopLevelWindows() << " top-level windows; ";
        if (!m_window.Loaded()) return broken.str();
        const float top = m_window.大图框.Top();
        const int value = m_window.滚动条.Value();
        if (value < 0 || value > 11) broken << "scroll value " << value << "; ";
        if (top != 120 && top != -500.0f * value)
            broken << "page top " << top << " at value " << value << "; ";
        const auto focus = m_probe.Focus();
        if (!focus || m_focusable.count(*focus) == 0) broken << "focus off the focusable controls; ";
        if (m_expected) {
            if (m_window.受理费.Text() != m_expected->fee) broken << "fee box shows a wrong text; ";
            if (m_window.受理费减半.Text() != m_expected->half) broken << "half-fee box shows a wrong text; ";
            m_expected.reset();
        }
        return broken.str();
    }

private:
    struct Expected {
        std::string fee, half;
    };

    ShownWindow<> m_shown;
    计算受理费& m_window;
    ui::TestProbe& m_probe;
    UserActions m_actions;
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
        ASSERT_TRUE(broken.empty()) << "seed " << seed << ", action " << i << " (" << action
                                    << "): " << broken << "\nreplay with SLF_STORM_SEED=" << seed
                                    << " SLF_STORM_ACTIONS=" << i + 1;
    }
}

}  // namespace
