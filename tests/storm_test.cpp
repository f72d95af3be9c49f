// A seeded storm of user actions on the real window: typing any text into any box, clicks on every
// control and on empty places, scroll steps, Tab and Shift+Tab, Clear, mouse moves over the link.
// After every action the invariants hold. SLF_STORM_SEED and SLF_STORM_ACTIONS replay or lengthen a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/calculate.h"
#include "app/main_window.h"
#include "common/errors.h"
#include "tests/shown_window.h"
#include "tests/user_actions.h"
#include "ui/design.h"
#include "ui/testing/test_probe.h"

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

// What the Calculate command gives for the boxes as they are: the texts it leaves, and its report.
struct Outcome {
    std::string fee, half, report;  // report empty when the core does not fail
};

Outcome CalculateOn(std::string amountText, std::string feeText, std::string halfText) {
    ModelBox amount{std::move(amountText)}, fee{std::move(feeText)}, half{std::move(halfText)};
    Outcome outcome;
    try {
        ::Calculate(amount, fee, half);
    } catch (const RuntimeError& error) {
        outcome.report = error.what();
    }
    outcome.fee = fee.text;
    outcome.half = half.text;
    return outcome;
}

class Storm {
public:
    explicit Storm(unsigned seed)
        : m_window(m_shown.W()), m_probe(m_shown.Probe()), m_actions(m_window, m_probe, seed) {
        for (const char* name :
             {"大图框", "法条依据按钮", "标的额", "受理费减半", "受理费", "清空按钮", "计算按钮", "滚动条"})
            m_focusable.insert(m_window.Id(name));
        m_loads = m_shown.Loads();
    }

    // Runs one action and checks what it reported; returns what the action was, for the failure message.
    std::string Step() {
        const UserActions::Kind kind = m_actions.PickKind();
        const Outcome calculated =
            CalculateOn(m_window.标的额.Text(), m_window.受理费.Text(), m_window.受理费减半.Text());
        const bool calculateFocused = m_probe.Focus() == m_window.Id("计算按钮");
        const std::string what = m_actions.Do(kind);
        const std::vector<std::string> reports = m_shown.Reports();
        // Only a press of 计算 reports, by a click or by Enter on it, and only what the core itself fails
        // on; a click out of view is none.
        if (what == "click 计算" || (what == "enter" && calculateFocused)) {
            m_expected = calculated;
            if (reports != (calculated.report.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{calculated.report}))
                m_broken << "reports " << Joined(reports) << " where the core reports \"" << calculated.report
                         << "\"; ";
        } else if (!reports.empty()) {
            m_broken << "an action other than 计算 reported " << Joined(reports) << "; ";
        }
        return what;
    }

    // The invariants that every action keeps; empty when they hold.
    std::string Broken() {
        std::ostringstream broken;
        broken << m_broken.str();
        m_broken.str("");
        if (!m_window.Loaded()) broken << "no window loaded; ";
        if (m_probe.TopLevelWindows() != 1) broken << m_probe.TopLevelWindows() << " top-level windows; ";
        if (!m_window.Loaded()) return broken.str();

        // The page stands at its designed 120 until the first change after a load, then at -500 a step.
        if (m_shown.Loads() != m_loads) {
            m_fresh = true;
            m_loads = m_shown.Loads();
        }
        const int value = m_window.滚动条.Value();
        if (value != 0) m_fresh = false;
        const float top = m_window.大图框.Top();
        const float expectedTop = value == 0 && m_fresh ? 120.0f : -500.0f * static_cast<float>(value);
        if (value < 0 || value > 11) broken << "scroll value " << value << "; ";
        if (top != expectedTop)
            broken << "page top " << top << " at value " << value << (m_fresh ? " (fresh)" : "") << ", not "
                   << expectedTop << "; ";
        if (m_probe.Geometry(m_window.Id("大图框")).top !=
            ui::TwipsToPixels(top, m_window.Plan().dotsPerInch))
            broken << "the page is drawn at another place than its top " << top << "; ";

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
    static std::string Joined(const std::vector<std::string>& reports) {
        std::string joined = "{";
        for (const std::string& report : reports) joined += "\"" + report + "\"";
        return joined + "}";
    }

    ShownWindow<> m_shown;
    计算受理费& m_window;
    ui::TestProbe& m_probe;
    UserActions m_actions;
    std::set<ui::ControlId> m_focusable;
    std::optional<Outcome> m_expected;
    std::ostringstream m_broken;
    int m_loads = 0;
    bool m_fresh = true;  // no change of the scroll value since the window was last loaded
};

TEST(Storm, InvariantsHoldAfterEveryAction) {
    const unsigned seed = static_cast<unsigned>(EnvOr("SLF_STORM_SEED", 20261218));
    const int actions = EnvOr("SLF_STORM_ACTIONS", 10000);
    const std::string replay = "replay with SLF_STORM_SEED=" + std::to_string(seed);
    // Printed first, so that even a run that dies on the way says how to repeat it.
    std::cout << "storm: seed " << seed << ", " << actions << " actions; " << replay << std::endl;
    SCOPED_TRACE(replay);
    std::optional<Storm> storm;
    int i = 0;
    std::string action = "setting up";
    try {
        storm.emplace(seed);
        for (; i < actions; ++i) {
            action = storm->Step();
            const std::string broken = storm->Broken();
            ASSERT_TRUE(broken.empty())
                << "seed " << seed << ", action " << i << " (" << action << "): " << broken << "\n"
                << replay << " SLF_STORM_ACTIONS=" << i + 1;
        }
    } catch (const std::exception& error) {
        FAIL() << "seed " << seed << ", action " << i << " (" << action << ") threw: " << error.what() << "\n"
               << replay << " SLF_STORM_ACTIONS=" << i + 1;
    }
}

}  // namespace
