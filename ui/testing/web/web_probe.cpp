/*
 * Plays user input into the web page and reads back what it shows, through the C functions whose
 * names begin with slfp_. Methods that are given a control first pass its id through Check, then
 * hand it over as a plain int. Pointer input takes one more step: PointIn turns a position inside
 * the control's box into page coordinates, which the click, move and wheel calls expect. Answers
 * come back as ints, through out pointers, or as heap strings that Take copies and frees.
 */
#include "ui/testing/web/web_probe.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/errors.h"

extern "C" {
void slfp_process();
int slfp_point(int id, int x, int y, double* out);
void slfp_click(double x, double y);
void slfp_move(double x, double y, int buttons, int shift);
void slfp_type(int id, const char* text);
void slfp_key(const char* name, int repeats);
void slfp_wheel(double x, double y, int notches);
void slfp_scroll_line(int id, int down);
void slfp_drag_thumb(int id, int value, int release);
void slfp_window_state(int* out);
void slfp_close();
void slfp_move_window(int x, int y);
void slfp_geometry(int id, int* out);
int slfp_focus();
// The char* results here and below are malloc'd buffers that the caller owns; each has to reach
// Take exactly once, or it leaks or is freed twice.
char* slfp_shown_text(int id);
char* slfp_font(int id, void* out);
int slfp_colour(int id);
int slfp_centred(int id);
int slfp_above(int upper, int lower);
int slfp_hand_shown();
char* slfp_accessible(int id, int* out);
char* slfp_tooltip(int id);
char* slfp_tooltip_font(void* out, int* size);
char* slfp_clipboard();
}

namespace ui::web {

namespace {

// Null becomes an empty string, so a caller for whom null means "none" must test the pointer
// before calling this. The returned string is built before the owner's destructor frees the
// buffer, so the copy is complete.
std::string Take(char* text) {
    if (!text) return {};
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text;
}

// Filled through a void pointer, so the field order and types are a binary contract with slfp_font
// and slfp_tooltip_font: the double first, then the two ints.
struct FontOut {
    double points;
    int weight;
    int styles;  // 1 italic, 2 underline, 4 strike-out
};

// Takes ownership of face. A styles value of 5 is 1 + 4, which gives italic and strike-out without
// underline.
ShownFont FontOf(char* face, const FontOut& out) {
    return {Take(face),           out.points, out.weight, (out.styles & 1) != 0, (out.styles & 2) != 0,
            (out.styles & 4) != 0};
}

// Passed as a pointer to its first int and filled as one run, so the fields must remain ints in
// exactly this order.
struct WindowState {
    int visible, topLevels;
    int left, top, width, height;
    int pageWidth, pageHeight;
};

WindowState State() {
    WindowState state{};
    slfp_window_state(&state.visible);
    return state;
}

// The page coordinates of a point of the control; a user cannot point at what is out of view.
struct PagePoint {
    double x, y;
};

// Raises before any input is sent, so a test that aims at a hidden point fails here instead of
// hitting something else.
PagePoint PointIn(ControlId control, PixelPoint at) {
    double out[2];
    if (!slfp_point(static_cast<int>(control), at.x, at.y, out))
        throw std::out_of_range("the point lies outside the window");
    return {out[0], out[1]};
}

}  // namespace

// Built is asked first, so the count is read only when there is a window. Ids count from zero:
// with three controls, id 3 is already refused.
void WebProbe::Check(ControlId control) const {
    if (!m_backend.Built() || control >= m_backend.Controls()) throw WindowSystemError("控件未建立");
}

void WebProbe::ProcessEvents() {
    slfp_process();
}

// The centre is relative to the control's own box and rounds down: a box 101 wide and 20 high is
// clicked at (50, 10).
void WebProbe::Click(ControlId control) {
    const PixelRect box = Geometry(control);
    ClickAt(control, {box.width / 2, box.height / 2});
}

void WebProbe::ClickAt(ControlId control, PixelPoint at) {
    Check(control);
    const PagePoint point = PointIn(control, at);
    slfp_click(point.x, point.y);
}

void WebProbe::MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) {
    Check(control);
    const PagePoint point = PointIn(control, at);
    slfp_move(point.x, point.y, buttons.button, buttons.shift);
}

void WebProbe::TypeText(ControlId control, const std::string& utf8) {
    Check(control);
    if (m_backend.Kind(control) != ControlKind::TextBox) throw std::invalid_argument("not a text box");
    slfp_type(static_cast<int>(control), utf8.c_str());
}

// Zero repeats means a single press and release.
void WebProbe::PressKey(Key key) {
    HoldKey(key, 0);
}

void WebProbe::HoldKey(Key key, int repeats) {
    if (!m_backend.Built()) throw WindowSystemError("输入");
    const char* name = "";
    switch (key) {
        case Key::Tab:
            name = "Tab";
            break;
        case Key::ShiftTab:
            name = "ShiftTab";
            break;
        case Key::Enter:
            name = "Enter";
            break;
        case Key::Escape:
            name = "Escape";
            break;
        // Apart from ShiftTab, the names are the browser's own KeyboardEvent key values, where the
        // space bar is a single blank.
        case Key::Space:
            name = " ";
            break;
        case Key::Down:
            name = "ArrowDown";
            break;
        case Key::Up:
            name = "ArrowUp";
            break;
        case Key::Left:
            name = "ArrowLeft";
            break;
        case Key::Right:
            name = "ArrowRight";
            break;
        case Key::PageDown:
            name = "PageDown";
            break;
        case Key::PageUp:
            name = "PageUp";
            break;
        case Key::Home:
            name = "Home";
            break;
        case Key::End:
            name = "End";
            break;
    }
    slfp_key(name, repeats);
}

void WebProbe::Wheel(ControlId control, int notches) {
    Check(control);
    const PixelRect box = Geometry(control);
    const PagePoint point = PointIn(control, {box.width / 2, box.height / 2});
    slfp_wheel(point.x, point.y, notches);
}

// The sign picks the direction and the size the number of steps: -3 makes three calls with down =
// 0. Check runs again before each step, so a control that goes away midway raises an error.
void WebProbe::ScrollLine(ControlId scrollBar, int lines) {
    for (int i = 0; i < std::abs(lines); ++i) {
        Check(scrollBar);
        slfp_scroll_line(static_cast<int>(scrollBar), lines > 0 ? 1 : 0);
    }
}

void WebProbe::DragThumb(ControlId scrollBar, int toValue, bool release) {
    Check(scrollBar);
    slfp_drag_thumb(static_cast<int>(scrollBar), toValue, release ? 1 : 0);
}

void WebProbe::MoveWindow(PixelPoint topLeft) {
    if (!m_backend.Built()) throw WindowSystemError("移动窗口");
    slfp_move_window(topLeft.x, topLeft.y);
}

// The page's window has no close box of its own: closing the tab is what closes it.
void WebProbe::CloseByFrame() {
    if (!m_backend.Built()) throw WindowSystemError("关闭窗口");
    slfp_close();
}

bool WebProbe::WindowVisible() const {
    return State().visible != 0;
}

int WebProbe::TopLevelWindows() const {
    return State().topLevels;
}

PixelRect WebProbe::ClientRect() const {
    if (!m_backend.Built()) throw WindowSystemError("读取窗口位置");
    // Read once, so the four numbers belong to the same moment.
    const WindowState state = State();
    return {state.left, state.top, state.width, state.height};
}

// The page plays the part of the screen here.
PixelPoint WebProbe::ScreenSize() const {
    const WindowState state = State();
    return {state.pageWidth, state.pageHeight};
}

PixelRect WebProbe::Geometry(ControlId control) const {
    Check(control);
    int out[4];
    slfp_geometry(static_cast<int>(control), out);
    return {out[0], out[1], out[2], out[3]};
}

std::optional<ControlId> WebProbe::Focus() const {
    const int id = slfp_focus();
    // Zero is a valid control id, so only negative values mean that no control has the focus.
    if (id < 0) return std::nullopt;
    return static_cast<ControlId>(id);
}

std::string WebProbe::ShownText(ControlId control) const {
    Check(control);
    return Take(slfp_shown_text(static_cast<int>(control)));
}

ShownFont WebProbe::Font(ControlId control) const {
    Check(control);
    FontOut out{};
    char* face = slfp_font(static_cast<int>(control), &out);
    return FontOf(face, out);
}

Colour WebProbe::TextColour(ControlId control) const {
    Check(control);
    const int rgb = slfp_colour(static_cast<int>(control));
    // The colour is packed as 0xRRGGBB and each cast keeps the low eight bits: 0x336699 splits
    // into 0x33, 0x66 and 0x99.
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

Alignment WebProbe::TextAlignment(ControlId control) const {
    Check(control);
    return slfp_centred(static_cast<int>(control)) ? Alignment::Centre : Alignment::Left;
}

bool WebProbe::IsAbove(ControlId upper, ControlId lower) const {
    Check(upper);
    Check(lower);
    return slfp_above(static_cast<int>(upper), static_cast<int>(lower)) != 0;
}

bool WebProbe::HandCursorShown() const {
    return slfp_hand_shown() != 0;
}

// The picture returned has zero width and height and no pixels, so callers must not use At on it.
Picture WebProbe::GrabClient() const {
    // A page cannot read its own pixels back; the browser tests take screenshots from outside.
    return {};
}

AccessibleInfo WebProbe::Accessible(ControlId control) const {
    Check(control);
    int out[2] = {0, 0};
    AccessibleInfo info;
    // This call also fills out, so it must come before the two reads below.
    info.name = Take(slfp_accessible(static_cast<int>(control), out));
    // The description's address travels in an int, which relies on 32-bit pointers. If it stays 0,
    // Take gets null and the description is empty.
    info.description = Take(reinterpret_cast<char*>(static_cast<std::uintptr_t>(out[1])));
    info.role = static_cast<AccessibleRole>(out[0]);
    return info;
}

std::optional<std::string> WebProbe::HoverToolTip(ControlId control) {
    Check(control);
    char* text = slfp_tooltip(static_cast<int>(control));
    // Tested before Take, which would turn "no tooltip" into an empty text.
    if (!text) return std::nullopt;
    return Take(text);
}

ShownFont WebProbe::ToolTipFont() const {
    FontOut out{};
    int size[2];
    char* face = slfp_tooltip_font(&out, size);
    if (!face) throw WindowSystemError("没有显示提示");
    return FontOf(face, out);
}

PixelPoint WebProbe::ToolTipSize() const {
    FontOut out{};
    int size[2];
    char* face = slfp_tooltip_font(&out, size);
    if (!face) throw WindowSystemError("没有显示提示");
    // Called only to free the face name; the size is what is wanted.
    Take(face);
    return {size[0], size[1]};
}

// The page has no context menu of its own yet: the browser's shows the edit commands.
std::vector<ShownMenuItem> WebProbe::OpenContextMenu(ControlId, const std::optional<std::string>&) {
    throw std::logic_error("the web probe opens no menu: phone_test.js opens the page's");
}

std::string WebProbe::ClipboardText() const {
    return Take(slfp_clipboard());
}

}  // namespace ui::web

namespace ui {

// The cast is unchecked, so the backend passed in must really be a WebBackend.
std::unique_ptr<TestProbe> MakeProbe(Backend& backend) {
    return std::make_unique<web::WebProbe>(static_cast<web::WebBackend&>(backend));
}

}  // namespace ui
