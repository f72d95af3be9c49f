/*
 * Rearranges a window's controls into a single column of a given width. PlanNarrowLayout takes
 * parents, labels and tab order from PlanLayout, which also checks the design, and measures the
 * boxes in the window's own coordinates. Rows turns those boxes into reading order by cutting them
 * with Split, and the rows are then placed from the top at a running y, side by side where they
 * fit and otherwise stacked. Text widths are estimates in ems, not measurements of a font. Picture
 * boxes and links set in a label's text are filled in last, since they copy finished positions.
 */
#include "ui/narrow_plan.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <tuple>

namespace ui {

namespace {

constexpr int kMargin = 12;        // between the column and the screen's edges
constexpr int kGap = 8;            // between controls side by side, and a label above its box
constexpr int kRowGap = 12;        // between rows
constexpr int kMinBoxWidth = 140;  // a box beside its label keeps room for an amount
// Added once to the text's width, so it covers both sides of a button together.
constexpr int kButtonPadding = 24;
// A half-width character in the page's fonts is at most this much of an em: a little more than the
// design's half, for faces wider than 宋体's.
constexpr double kHalfWidthEm = 0.6;

// Box in twips in the window's client area.
struct Item {
    ControlId id;
    // right and bottom lie just outside the box, so boxes that only touch don't overlap and Split
    // can part them.
    int left, top, right, bottom;
};

// Cuts UTF-8 text before each byte that is not a continuation byte (10xxxxxx), so a three-byte
// Chinese character is one piece. At least one byte is taken per step, so malformed text ends the
// loop too. The pieces point into the text, which must outlive them.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        characters.push_back(text.substr(at, next - at));
        at = next;
    }
    return characters;
}

// ASCII counts as half-width and the rest as a full em. The character must not be empty.
double EmWidth(std::string_view character) {
    return static_cast<unsigned char>(character[0]) < 0x80 ? kHalfWidthEm : 1.0;
}

// Takes the text as one line: "AB计" at 20 pixels is (0.6 + 0.6 + 1) * 20 = 44.
double TextPixels(std::string_view line, double fontPixels) {
    double ems = 0;
    for (const std::string_view character : Characters(line)) ems += EmWidth(character);
    return ems * fontPixels;
}

// The design's lines ("\r\n" between them; a last empty one adds nothing), each broken where it reaches
// the width, at any character.
int LinesWithin(const std::string& text, double fontPixels, int width) {
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string_view line(text.data() + start, end - start);
        // "a\r\n" therefore counts one line, while an empty text still counts one, because lines
        // is 0 then.
        if (end == text.size() && line.empty() && lines > 0) break;
        int count = 1;
        double used = 0;
        for (const std::string_view character : Characters(line)) {
            const double advance = EmWidth(character) * fontPixels;
            // With full-width characters of 20 pixels and a width of 50, the third would reach 60
            // and starts a new line, so five characters take three lines. Testing used > 0 lets a
            // character wider than the width stand alone without an empty line before it.
            if (used > 0 && used + advance > width) {
                ++count;
                used = 0;
            }
            used += advance;
        }
        lines += count;
        if (end == text.size()) break;
        start = end + 2;
    }
    return lines;
}

// Splits along one axis where nothing spans the gap: bands from the top, or columns from the left.
std::vector<std::vector<Item>> Split(std::vector<Item> items, bool bands) {
    // The id breaks ties, so the order doesn't depend on how std::sort treats equal positions.
    std::sort(items.begin(), items.end(), [bands](const Item& a, const Item& b) {
        return bands ? std::tuple(a.top, a.left, a.id) < std::tuple(b.top, b.left, b.id)
                     : std::tuple(a.left, a.top, a.id) < std::tuple(b.left, b.top, b.id);
    });
    std::vector<std::vector<Item>> groups;
    int end = INT_MIN;
    for (const Item& item : items) {
        const int start = bands ? item.top : item.left;
        // For bands 0 to 10, 5 to 20 and 20 to 30, the second joins the first and moves end to 20;
        // the third starts at 20 and opens a new group.
        if (groups.empty() || start >= end) {
            groups.emplace_back();
            end = INT_MIN;
        }
        groups.back().push_back(item);
        // The maximum keeps a group open for its tallest member, even when a shorter one comes
        // after it.
        end = std::max(end, bands ? item.bottom : item.right);
    }
    return groups;
}

// Reading order: bands from the top, within a band the areas from the left, each area read to its end
// before the next; controls that stand side by side in a band of their own are one row.
void Rows(const std::vector<Item>& items, std::vector<std::vector<ControlId>>& rows) {
    if (items.empty()) return;
    if (items.size() == 1) {
        rows.push_back({items.front().id});
        return;
    }
    // Recursion ends because it happens only after a split into several groups, each with fewer
    // items than the input.
    if (const auto bands = Split(items, true); bands.size() > 1) {
        for (const auto& band : bands) Rows(band, rows);
        return;
    }
    if (const auto columns = Split(items, false); columns.size() > 1) {
        // Columns of one item each make a row. As soon as one column holds more, the columns are
        // areas and are read one after another.
        if (std::all_of(columns.begin(), columns.end(),
                        [](const auto& column) { return column.size() == 1; })) {
            std::vector<ControlId> row;
            for (const auto& column : columns) row.push_back(column.front().id);
            rows.push_back(std::move(row));
            return;
        }
        for (const auto& column : columns) Rows(column, rows);
        return;
    }
    // Controls over one another: each a row, from the top.
    for (const auto& band : Split(items, true))
        for (const Item& item : band) rows.push_back({item.id});
}

}  // namespace

// The frame counts on both sides, and a width exactly equal to the framed window still takes the
// normal layout.
bool NeedsNarrowPlan(const WindowDesign& design, int width, int frameWidth) {
    return width < TwipsToPixels(design.clientWidth) + 2 * frameWidth;
}

NarrowPlan PlanNarrowLayout(const WindowDesign& design, int width) {
    // Throws DesignError on a faulty table, so the code below can rely on unique names and on
    // parents that come before their children.
    const LayoutPlan designed = PlanLayout(design, 96);
    const auto& controls = design.controls;
    NarrowPlan plan;
    plan.width = std::max(width, kNarrowMinWidth);
    plan.controls.resize(controls.size());
    const int column = plan.width - 2 * kMargin;

    const double windowFont = design.font.points * 96 / 72;
    // One factor for the whole design keeps the fonts' proportions. It is chosen to bring the
    // window's font up to the minimum and is at least 1, so nothing shrinks.
    plan.fontScale = std::max(1.0, kNarrowMinFontPixels / windowFont);
    for (ControlId id = 0; id < controls.size(); ++id) {
        const FontDesign& font = controls[id].font ? *controls[id].font : design.font;
        NarrowControl& narrow = plan.controls[id];
        narrow.fontPixels = font.points * 96 / 72 * plan.fontScale;
        narrow.lineHeight = static_cast<int>(std::ceil(narrow.fontPixels * 1.25));
    }
    // One height shared by buttons and boxes, roomy enough for the tallest font. It must be worked
    // out before the rows are placed, because placing a label beside its box overwrites that
    // label's lineHeight.
    const int touchHeight = [&] {
        int height = kNarrowMinTouchPixels;
        for (const NarrowControl& narrow : plan.controls) height = std::max(height, narrow.lineHeight + 16);
        return height;
    }();

    // Each control's box in the window, a line's by its ends.
    std::vector<Item> boxes(controls.size());
    for (ControlId id = 0; id < controls.size(); ++id) {
        const ControlDesign& control = controls[id];
        Item& item = boxes[id];
        item.id = id;
        if (control.kind == ControlKind::Line) {
            item.left = std::min(control.x1, control.x2);
            item.top = std::min(control.y1, control.y2);
            // The extra 1 gives level and upright lines a box that is not empty: a level line at y
            // = 100 spans 100 to 101.
            item.right = std::max(control.x1, control.x2) + 1;
            item.bottom = std::max(control.y1, control.y2) + 1;
        } else {
            item.left = control.left;
            item.top = control.top;
            item.right = control.left + control.width;
            item.bottom = control.top + control.height;
        }
        // The parent comes earlier in the design, so its box is already in window coordinates and
        // one addition is enough at any depth of nesting.
        if (const auto parent = designed.controls[id].parent) {
            const Item& outer = boxes[*parent];
            item.left += outer.left;
            item.right += outer.left;
            item.top += outer.top;
            item.bottom += outer.top;
        }
    }

    // A link over a label that shows its text goes into that text.
    for (ControlId id = 0; id < controls.size(); ++id) {
        const ControlDesign& link = controls[id];
        // An empty link text has to be left out here, as find would report it at position 0 of any
        // label.
        if (link.linkAddress.empty() || !link.stackedOnTop || link.text.empty()) continue;
        for (ControlId other = 0; other < controls.size(); ++other) {
            const ControlDesign& label = controls[other];
            const Item &inner = boxes[id], &outer = boxes[other];
            if (other == id || label.kind != ControlKind::Label || label.container != link.container)
                continue;
            if (inner.left < outer.left || inner.right > outer.right || inner.top < outer.top ||
                inner.bottom > outer.bottom)
                continue;
            // A byte offset of the first occurrence. The first label in design order that encloses
            // the link and contains its text wins.
            const std::size_t at = label.text.find(link.text);
            if (at == std::string::npos) continue;
            plan.controls[id].flowsIn = other;
            plan.controls[id].flowsAt = at;
            break;
        }
    }

    std::vector<Item> items;
    for (ControlId id = 0; id < controls.size(); ++id) {
        // A picture box would span its own children and keep Split from parting them, so only its
        // children enter the rows.
        const ControlKind kind = controls[id].kind;
        if (kind == ControlKind::PictureBox || kind == ControlKind::VScrollBar || plan.controls[id].flowsIn)
            continue;
        items.push_back(boxes[id]);
    }
    std::vector<std::vector<ControlId>> rows;
    Rows(items, rows);
    // Lines are dropped only after the cutting, because they shape it: an upright line between two
    // areas spans their bands, so the areas are read as columns, one after the other.
    for (auto& row : rows)
        row.erase(std::remove_if(row.begin(), row.end(),
                                 [&](ControlId id) { return controls[id].kind == ControlKind::Line; }),
                  row.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& row) { return row.empty(); }),
               rows.end());

    std::optional<ControlId> workingOf;
    if (!design.workingInView.empty())
        for (ControlId id = 0; id < controls.size(); ++id)
            if (controls[id].name == design.workingInView && controls[id].kind == ControlKind::TextBox)
                workingOf = id;
    if (!design.workingInView.empty() && !workingOf)
        throw DesignError("设计表有误：显示计算过程的文本框“" + design.workingInView + "”不存在");
    plan.workingOf = workingOf;
    // The commands and the working go under the results, after the row of buttons that follows them, so
    // that 计算 stays next to what it fills in.
    std::size_t underResults = rows.size();
    // The last row with commands wins. If there is none, the value stays past the end and matches
    // no row below.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (ControlId id : rows[r])
            if (!controls[id].contextCommands.empty()) underResults = r;
    if (underResults + 1 < rows.size() &&
        std::all_of(rows[underResults + 1].begin(), rows[underResults + 1].end(),
                    [&](ControlId id) { return controls[id].kind == ControlKind::CommandButton; }))
        ++underResults;
    // Boxes beside their labels line up: each label as wide as the widest that leaves a box room.
    int labelColumn = 0;
    for (ControlId id = 0; id < controls.size(); ++id) {
        const auto label = designed.controls[id].labelledBy;
        if (!label) continue;
        const int width =
            static_cast<int>(std::ceil(TextPixels(controls[*label].text, plan.controls[*label].fontPixels))) +
            4;
        // With a column of 336, a label may be up to 336 - 8 - 140 = 188 wide. Wider ones are
        // ignored here, so a single long label doesn't push the boxes of the others aside.
        if (width + kGap + kMinBoxWidth <= column) labelColumn = std::max(labelColumn, width);
    }

    int y = kMargin;
    bool belowWorking = false;
    // The order of calls is the order of plan.order, and each control records whether it was
    // placed before or after the working.
    const auto place = [&](ControlId id, PixelRect box) {
        NarrowControl& narrow = plan.controls[id];
        narrow.shown = true;
        narrow.box = box;
        narrow.belowWorking = belowWorking;
        plan.order.push_back(id);
    };
    const auto natural = [&](ControlId id) {
        return static_cast<int>(std::ceil(TextPixels(controls[id].text, plan.controls[id].fontPixels)));
    };
    const auto labelHeight = [&](ControlId id, int width) {
        return LinesWithin(controls[id].text, plan.controls[id].fontPixels, width) *
               plan.controls[id].lineHeight;
    };
    const auto stackLabel = [&](ControlId id) {
        const int height = labelHeight(id, column);
        place(id, {kMargin, y, column, height});
        y += height;
    };

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<ControlId>& row = rows[r];
        // A box and the label that names it are one unit.
        std::vector<std::pair<std::optional<ControlId>, ControlId>> units;
        for (ControlId id : row) {
            const bool names = std::any_of(row.begin(), row.end(), [&](ControlId other) {
                return designed.controls[other].labelledBy == id;
            });
            if (names) continue;
            const auto label = designed.controls[id].labelledBy;
            // The label joins the unit only when it is in the same row; otherwise it is placed
            // with its own row and the box stands alone.
            units.emplace_back(
                label && std::find(row.begin(), row.end(), *label) != row.end() ? label : std::nullopt, id);
        }
        const int n = static_cast<int>(units.size());
        // Three units in a column of 336 get (336 - 2 * 8) / 3 = 106 each.
        const int share = (column - (n - 1) * kGap) / std::max(n, 1);
        const auto allOf = [&](ControlKind kind) {
            return std::all_of(units.begin(), units.end(), [&](const auto& unit) {
                return !unit.first && controls[unit.second].kind == kind;
            });
        };
        const bool buttons = allOf(ControlKind::CommandButton);
        const bool labels = allOf(ControlKind::Label);
        // Only a row of nothing but buttons or nothing but labels, without naming labels, can
        // stand side by side. A single unit that needs more than its share stacks the whole row.
        const bool sideBySide =
            n > 1 && (buttons || labels) && std::all_of(units.begin(), units.end(), [&](const auto& unit) {
                const int needs = natural(unit.second) + (buttons ? kButtonPadding : 0);
                return share >= std::max(needs, buttons ? kNarrowMinTouchPixels : 0);
            });
        if (sideBySide) {
            int height = 0;
            for (const auto& unit : units)
                height = std::max(height, buttons ? touchHeight : labelHeight(unit.second, share));
            for (int i = 0; i < n; ++i)
                place(units[i].second, {kMargin + i * (share + kGap), y, share, height});
            y += height;
        } else {
            for (int i = 0; i < n; ++i) {
                if (i > 0) y += kGap;
                const auto [label, id] = units[i];
                const ControlKind kind = controls[id].kind;
                if (label) {
                    // A label wider than labelColumn is one the loop above left out for lack of
                    // room, so it fails the next test and goes above its box. The others share one
                    // width, which lines their boxes up.
                    const int labelWidth = std::max(natural(*label) + 4, labelColumn);
                    if (labelWidth + kGap + kMinBoxWidth <= column) {
                        place(*label, {kMargin, y, labelWidth, touchHeight});
                        plan.controls[*label].lineHeight = touchHeight;
                        place(id, {kMargin + labelWidth + kGap, y, column - labelWidth - kGap, touchHeight});
                        y += touchHeight;
                        continue;
                    }
                    stackLabel(*label);
                    y += kGap / 2;
                }
                if (kind == ControlKind::Label) {
                    stackLabel(id);
                } else {
                    place(id, {kMargin, y, column, touchHeight});
                    y += touchHeight;
                }
            }
        }
        // Added after the last row as well, which is why the final height takes one kRowGap off
        // again.
        y += kRowGap;

        if (r != underResults || !workingOf) continue;
        // The menus' commands under the results, two to a row where both fit, then the working.
        std::vector<NarrowCommand> commands;
        // plan.order holds what is placed so far. That includes the controls with commands, since
        // underResults is not before the last row that has any.
        for (ControlId id : plan.order) {
            const ControlDesign& box = controls[id];
            const auto label = designed.controls[id].labelledBy;
            const std::string name = label ? controls[*label].text : box.name;
            for (std::size_t c = 0; c < box.contextCommands.size(); ++c)
                commands.push_back({id, c, name + "：" + box.contextCommands[c], {}});
        }
        const double buttonFont = plan.controls[*workingOf].fontPixels;
        // Rounded down; the right-hand button takes the rest, so a column of 337 splits into 164
        // and 165.
        const int half = (column - kGap) / 2;
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const auto fits = [&](std::size_t k) {
                return k < commands.size() &&
                       TextPixels(commands[k].text, buttonFont) + kButtonPadding <= half;
            };
            // A command that fits a half still takes a full row when the next one is too long or
            // there is no next one.
            if (fits(c) && fits(c + 1)) {
                commands[c].rect = {kMargin, y, half, touchHeight};
                commands[c + 1].rect = {kMargin + half + kGap, y, column - half - kGap, touchHeight};
                ++c;
            } else {
                commands[c].rect = {kMargin, y, column, touchHeight};
            }
            y += touchHeight + kGap;
        }
        plan.commands = std::move(commands);
        // The loop has already left kGap under the last button, so only the difference is missing.
        y += kRowGap - kGap;
        // The working gets no height here, and the rows after it are placed as if it took none;
        // belowWorking marks the controls concerned.
        plan.working = {kMargin, y, column, 0};
        belowWorking = true;
        y += kRowGap;
    }
    plan.height = y - kRowGap + kMargin;

    // Tab keeps the design's order, not the order in the column.
    for (ControlId id : designed.tabOrder)
        if (controls[id].kind != ControlKind::VScrollBar && controls[id].kind != ControlKind::Line)
            plan.tabOrder.push_back(id);

    // A picture box is the column itself, and a link in a label's text stands where that label stands.
    for (ControlId id = 0; id < controls.size(); ++id) {
        NarrowControl& narrow = plan.controls[id];
        if (controls[id].kind == ControlKind::PictureBox) {
            narrow.shown = true;
            narrow.box = {0, 0, plan.width, plan.height};
        } else if (narrow.flowsIn) {
            const NarrowControl& label = plan.controls[*narrow.flowsIn];
            narrow.shown = label.shown;
            narrow.box = label.box;
            narrow.belowWorking = label.belowWorking;
        }
    }
    return plan;
}

}  // namespace ui
