// The keyboard rules, decided once for every backend: what each key does on each kind of focused
// control of the real window, as a table. No display: the rules are a pure function of the plan.
#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_window_design.h"

namespace {

using Action = ui::KeyAnswer::Action;
using ui::KeyName;
using ui::ScrollRequest;

class KeyboardRules : public ::testing::Test {
protected:
    ui::ControlId Id(const std::string& name) const {
        for (ui::ControlId id = 0; id < m_design.controls.size(); ++id)
            if (m_design.controls[id].name == name) return id;
        ADD_FAILURE() << "no control " << name;
        return 0;
    }
    ui::KeyAnswer Answer(std::optional<std::string> focused, ui::KeyStroke stroke) const {
        return ui::AnswerKey(m_design, m_plan.tabOrder, focused ? std::optional(Id(*focused)) : std::nullopt,
                             stroke);
    }

    const ui::WindowDesign m_design = MainWindowDesign();
    const ui::LayoutPlan m_plan = ui::PlanLayout(m_design, 96);
};

TEST_F(KeyboardRules, EachKeyOnEachKindOfControl) {
    const ui::KeyAnswer native{}, swallow{.action = Action::Swallow}, click{.action = Action::Click};
    auto scroll = [](ScrollRequest request) {
        return ui::KeyAnswer{.action = Action::Scroll, .scroll = request};
    };
    struct Row {
        const char* focused;
        ui::KeyStroke stroke;
        ui::KeyAnswer answer;
    };
    const std::vector<Row> rows = {
        // Enter and Space click a button once per press: the auto-repeat of a held key and the release
        // click nothing more.
        {"计算按钮", {.key = KeyName::Enter}, click},
        {"计算按钮", {.key = KeyName::Enter, .repeat = true}, swallow},
        {"计算按钮", {.key = KeyName::Enter, .down = false}, swallow},
        {"法条依据按钮", {.key = KeyName::Space}, click},
        {"法条依据按钮", {.key = KeyName::Space, .repeat = true}, swallow},
        {"法条依据按钮", {.key = KeyName::Space, .down = false}, swallow},
        // No default or cancel button: Enter and Escape do nothing anywhere else.
        {"标的额", {.key = KeyName::Enter}, swallow},
        {"大图框", {.key = KeyName::Enter}, swallow},
        {"滚动条", {.key = KeyName::Enter}, swallow},
        {"标的额", {.key = KeyName::Escape}, swallow},
        {"计算按钮", {.key = KeyName::Escape}, swallow},
        // The link, where a page lets it have the focus, follows its address on Enter, once per press;
        // a plain label does nothing.
        {"主页", {.key = KeyName::Enter}, click},
        {"主页", {.key = KeyName::Enter, .repeat = true}, swallow},
        {"主页", {.key = KeyName::Enter, .down = false}, swallow},
        {"主页", {.key = KeyName::Space}, swallow},
        {"Label7", {.key = KeyName::Enter}, swallow},
        // Arrows never move the focus off a button or the page.
        {"计算按钮", {.key = KeyName::Right}, swallow},
        {"计算按钮", {.key = KeyName::Left}, swallow},
        {"清空按钮", {.key = KeyName::Down}, swallow},
        {"清空按钮", {.key = KeyName::Up}, swallow},
        {"大图框", {.key = KeyName::Down}, swallow},
        {"大图框", {.key = KeyName::Space}, swallow},
        // A text box keeps its own keys: the caret, typing a space.
        {"标的额", {.key = KeyName::Left}, native},
        {"标的额", {.key = KeyName::Home}, native},
        {"标的额", {.key = KeyName::Space}, native},
        {"标的额", {.key = KeyName::Other}, native},
        // The scroll bar steps by the plan's steps.
        {"滚动条", {.key = KeyName::Down}, scroll(ScrollRequest::LineDown)},
        {"滚动条", {.key = KeyName::Right}, scroll(ScrollRequest::LineDown)},
        {"滚动条", {.key = KeyName::Up}, scroll(ScrollRequest::LineUp)},
        {"滚动条", {.key = KeyName::Left}, scroll(ScrollRequest::LineUp)},
        {"滚动条", {.key = KeyName::PageDown}, scroll(ScrollRequest::PageDown)},
        {"滚动条", {.key = KeyName::PageUp, .repeat = true}, scroll(ScrollRequest::PageUp)},
        {"滚动条", {.key = KeyName::Home}, scroll(ScrollRequest::Top)},
        {"滚动条", {.key = KeyName::End}, scroll(ScrollRequest::Bottom)},
        {"滚动条", {.key = KeyName::Down, .down = false}, swallow},
        // With Ctrl or Alt held, every key is the window system's own.
        {"计算按钮", {.key = KeyName::Enter, .controlOrAlt = true}, native},
        {"标的额", {.key = KeyName::Tab, .controlOrAlt = true}, native},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.focused << " key " << static_cast<int>(row.stroke.key)
                     << (row.stroke.down ? " down" : " up") << (row.stroke.repeat ? " repeat" : ""));
        const ui::KeyAnswer answer = Answer(row.focused, row.stroke);
        EXPECT_EQ(static_cast<int>(answer.action), static_cast<int>(row.answer.action));
        EXPECT_TRUE(answer == row.answer);
    }
}

// Tab walks the plan's order and wraps, Shift+Tab walks it back; arriving in a text box selects its
// text, so that what is typed replaces it. From the window itself Tab starts at either end.
TEST_F(KeyboardRules, TabWalksThePlansOrderAndSelectsTheTextOfABox) {
    const std::vector<std::string> cycle = {"大图框", "法条依据按钮", "标的额",   "受理费减半",
                                            "受理费", "清空按钮",     "计算按钮", "滚动条"};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        const std::string& from = cycle[i];
        const std::string& next = cycle[(i + 1) % cycle.size()];
        const std::string& previous = cycle[(i + cycle.size() - 1) % cycle.size()];
        SCOPED_TRACE(from);
        const bool nextIsBox = m_design.controls[Id(next)].kind == ui::ControlKind::TextBox;
        const bool previousIsBox = m_design.controls[Id(previous)].kind == ui::ControlKind::TextBox;
        EXPECT_TRUE(
            Answer(from, {.key = KeyName::Tab}) ==
            (ui::KeyAnswer{.action = Action::MoveFocus, .focusTo = Id(next), .selectText = nextIsBox}));
        EXPECT_TRUE(Answer(from, {.key = KeyName::Tab, .shift = true}) ==
                    (ui::KeyAnswer{
                        .action = Action::MoveFocus, .focusTo = Id(previous), .selectText = previousIsBox}));
        EXPECT_EQ(Answer(from, {.key = KeyName::Tab, .down = false}).action, Action::Swallow);
    }
    EXPECT_EQ(Answer(std::nullopt, {.key = KeyName::Tab}).focusTo, Id("大图框"));
    EXPECT_EQ(Answer(std::nullopt, {.key = KeyName::Tab, .shift = true}).focusTo, Id("滚动条"));
    EXPECT_TRUE(Answer("受理费减半", {.key = KeyName::Tab, .shift = true}).selectText);  // to 标的额

    // A window with nothing to focus: Tab goes nowhere.
    ui::WindowDesign labels;
    labels.controls = {{.name = "标签", .kind = ui::ControlKind::Label, .tabIndex = 0}};
    EXPECT_EQ(ui::AnswerKey(labels, ui::PlanLayout(labels, 96).tabOrder, std::nullopt, {.key = KeyName::Tab})
                  .action,
              Action::Swallow);
}

}  // namespace
