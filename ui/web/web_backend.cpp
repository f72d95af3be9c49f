/*
 * Keeps one window of HTML elements in step with a planned design by calling the page's slf_
 * functions, and takes the page's input back through the exported slf_web_ functions. Build makes
 * the elements and registers the backend under a generation number. The page's calls bring that
 * number back, OfGeneration finds the backend by it, and a number that is no longer live is
 * dropped. Input then goes through Raise, ScrollTo, Key and their like to the sink given to Build.
 * Scroll values are held here in m_bars, while texts are read from the page. Several backends can
 * share the page, so a method selects its window with Use before it touches elements.
 */
#include "ui/web/web_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/errors.h"
#include "ui/context_menu.h"
#include "ui/narrow_plan.h"
#include "ui/property_contract.h"
#include "ui/web/web_widgets.h"

namespace ui::web {

namespace {

// Every backend whose window the page shows, by generation.
std::vector<WebBackend*>& Windows() {
    // Holds plain pointers that it does not own: Build adds one, and Destroy, which the destructor
    // also calls, takes it out again.
    static std::vector<WebBackend*> built;
    return built;
}

// Counts constructions and is never lowered, so a backend made after the first one is destroyed
// still does not count as the page's first.
int& BackendsMade() {
    static int made = 0;
    return made;
}

// Packs the channels as 0xRRGGBB: red 255, green 128, blue 0 gives 16744448. No colour is -1,
// which a packed colour cannot be, as black is 0.
int ColourOf(const std::optional<Colour>& colour) {
    if (!colour) return -1;
    return colour->red << 16 | colour->green << 8 | colour->blue;
}

// The copy comes from malloc because it crosses to the page, which has to free it; nothing here
// does. The extra byte carries the terminator. When malloc fails the result is null.
char* Copy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

// The gate for the page's calls. An event queued for a window since destroyed, or rebuilt under
// another generation, finds no match and gets null, so callers must test the result.
WebBackend* WebBackend::OfGeneration(int generation) {
    for (WebBackend* backend : Windows())
        if (backend->m_built && backend->m_generation == generation) return backend;
    return nullptr;
}

// The count is read before it is raised: the first backend sees 0 and becomes m_first, the second
// sees 1 and does not.
WebBackend::WebBackend() : m_first(BackendsMade()++ == 0) {
    // The resolution is the page's when the backend is made: the browser's zoom and the screen's scale.
    m_dotsPerInch = slf_dots_per_inch();
}

WebBackend::~WebBackend() {
    Destroy();
}

// Most slf_ calls name a control but no window, so the page has to be told which window they mean.
// Another backend may have selected its own in the meantime, hence the call at the start of each
// operation rather than once.
void WebBackend::Use() const {
    slf_use(m_generation);
}

int WebBackend::DotsPerInch() const {
    return m_dotsPerInch;
}

// Callers run this before Use and before indexing m_kinds or m_bars, so a refused call changes
// nothing in the page and reads nothing out of range.
void WebBackend::CheckControl(ControlId control) const {
    if (!m_built || control >= m_kinds.size()) throw WindowSystemError("控件未建立");
}

ControlKind WebBackend::Kind(ControlId control) const {
    CheckControl(control);
    return m_kinds[control];
}

void WebBackend::Build(const WindowDesign& design, const LayoutPlan& plan, EventSink& sink) {
    if (m_built) throw WindowSystemError("窗口已建立");
    // Planned first, so that a design it refuses leaves nothing in the page.
    const std::vector<ControlId> readingOrder = PlanNarrowLayout(design, kNarrowMinWidth).order;
    // The number returned is the one that later page calls must carry. The last argument is 0 for
    // the page's first backend and 1 for the others, which have a close box.
    m_generation = slf_build_window(design.caption.c_str(), plan.clientWidth, plan.clientHeight,
                                    design.font.face.c_str(), design.font.points, design.font.weight,
                                    plan.dotsPerInch, m_first ? 0 : 1);
    m_built = true;
    m_narrow = false;
    Windows().push_back(this);
    m_sink = &sink;
    m_shownSinceBuild = false;
    m_firstFocus = plan.firstFocus;
    m_design = design;
    m_plan = plan;
    m_kinds.clear();
    // One bar per control whatever its kind, so that a ControlId indexes m_bars directly. Those of
    // other kinds stay unused.
    m_bars.assign(design.controls.size(), Bar{});
    // Turns the raise order, a list of ids, into a position for each id. A raiseOrder of {2, 0, 1}
    // gives stackPosition {1, 2, 0}: control 2 is raised first and control 1 last.
    std::vector<int> stackPosition(design.controls.size(), 0);
    for (std::size_t position = 0; position < plan.raiseOrder.size(); ++position)
        stackPosition[plan.raiseOrder[position]] = static_cast<int>(position);
    for (ControlId id = 0; id < design.controls.size(); ++id) {
        const ControlDesign& control = design.controls[id];
        const PlannedControl& planned = plan.controls[id];
        m_kinds.push_back(control.kind);
        // What a screen reader calls it is the plan's.
        const std::string& name = planned.accessibleName;
        const PixelRect& box = planned.box;
        slf_make_control(static_cast<int>(id), static_cast<int>(control.kind),
                         planned.parent ? static_cast<int>(*planned.parent) : -1, box.left, box.top,
                         box.width, box.height, planned.text.c_str(),
                         control.font ? control.font->face.c_str() : nullptr,
                         control.font ? control.font->points : 0, control.font ? control.font->weight : 0,
                         ColourOf(planned.foreColour), planned.alignment == Alignment::Centre ? 1 : 0,
                         planned.tabPosition, stackPosition[id], name.empty() ? nullptr : name.c_str(),
                         planned.role == AccessibleRole::Link ? 1 : 0);
        // Runs are planned in the window's coordinates but drawn inside the line's own element, so
        // the box's corner is subtracted: a run at 130 in a box at 100 is drawn at 30.
        for (const PixelRect& run : planned.linePixels)
            slf_line_run(static_cast<int>(id), run.left - box.left, run.top - box.top, run.width, run.height);
        if (control.kind == ControlKind::VScrollBar) slf_set_scroll(static_cast<int>(id), 0, 0);
        if (control.kind == ControlKind::TextBox)
            slf_set_limit(static_cast<int>(id), contract::kTextBoxLimit, control.readOnly ? 1 : 0);
        if (!control.contextCommands.empty())
            for (const MenuEntry& entry : ContextMenuEntries(control))
                slf_menu_entry(static_cast<int>(id), static_cast<int>(entry.action), entry.text.c_str(),
                               static_cast<int>(entry.command));
        if (control.name == design.workingInView && control.kind == ControlKind::TextBox)
            slf_working_of(static_cast<int>(id));
    }
    // As the page reads them out or prints them: in the column's order.
    for (ControlId id : readingOrder) slf_read_order(static_cast<int>(id));
    // Comes last because it rearranges elements that must already exist and reads m_design and
    // m_sink, set above. On a page wide enough it returns at once and the designed layout stands.
    PlanForWidth(slf_page_width());
}

// Moves between the designed layout and the one-column layout. A wide page changes something only
// if the column was in use; a narrow page is planned again only when its width differs from the
// last one. The sink is told of each change of tab order, so that key handling follows what is
// shown. The caller must have selected this window.
void WebBackend::PlanForWidth(int cssWidth) {
    if (!NeedsNarrowPlan(m_design, cssWidth)) {
        if (!m_narrow) return;
        m_narrow = false;
        // No order means that the column's tab order no longer applies.
        m_sink->OnColumnTabOrder(std::nullopt);
        slf_layout_designed();
        // Centred again, as when it was first shown.
        int sizes[4];
        // Measured only after the designed layout is back, so that the column's size does not
        // enter the centring. The first two numbers are the page's size, the last two the
        // window's.
        slf_sizes(sizes);
        const PixelPoint origin = CentredOrigin({0, 0, sizes[0], sizes[1]}, {0, 0, sizes[2], sizes[3]});
        slf_place(origin.x, origin.y);
        return;
    }
    // The same width again (a phone's keyboard shown or hidden changes only the height): nothing to do.
    if (m_narrow && cssWidth == m_columnWidth) return;
    m_narrow = true;
    m_columnWidth = cssWidth;
    const NarrowPlan plan = PlanNarrowLayout(m_design, cssWidth);
    m_sink->OnColumnTabOrder(plan.tabOrder);
    slf_layout_begin(plan.width, plan.height);
    for (ControlId id = 0; id < plan.controls.size(); ++id) {
        const NarrowControl& control = plan.controls[id];
        const PixelRect& box = control.box;
        // For a control that flows within another's text, this is the part of that text ahead of
        // it: "See here now" with flowsAt 4 gives "See ". The cut is made in the design's text,
        // where flowsAt counts, and only then converted to what a label shows. flowsAt must not
        // exceed the text's length, or substr throws.
        const std::string before =
            control.flowsIn
                ? ShownText(
                      ControlKind::Label,
                      std::string_view(m_design.controls[*control.flowsIn].text).substr(0, control.flowsAt))
                : std::string();
        slf_layout_control(static_cast<int>(id), control.shown ? 1 : 0, box.left, box.top, box.width,
                           box.height, control.fontPixels, control.lineHeight,
                           control.flowsIn ? static_cast<int>(*control.flowsIn) : -1, before.c_str(),
                           control.belowWorking ? 1 : 0);
    }
    // These entries are no controls of the design and have no font size of their own, so they take
    // that of the text box they belong to.
    for (const NarrowCommand& command : plan.commands)
        slf_layout_command(static_cast<int>(command.box), static_cast<int>(command.command),
                           command.text.c_str(), command.rect.left, command.rect.top, command.rect.width,
                           command.rect.height, plan.controls[command.box].fontPixels);
    if (plan.workingOf)
        slf_layout_working(plan.working.left, plan.working.top, plan.working.width,
                           plan.controls[*plan.workingOf].fontPixels);
    slf_layout_end();
}

// Before Build and after Destroy there is nothing to lay out, so the call is ignored rather than
// refused with an error as in Show.
void WebBackend::Resized(int cssWidth) {
    if (!m_built) return;
    Use();
    PlanForWidth(cssWidth);
}

void WebBackend::Command(ControlId control, std::size_t command) {
    if (m_sink && m_built) m_sink->OnContextCommand(control, command);
}

// The layer's answer, the same as the desktop menus show.
bool WebBackend::CommandEnabled(ControlId control, std::size_t command) {
    // The sink is asked only while a window is built; otherwise the command counts as disabled.
    return m_sink && m_built && m_sink->ContextCommandEnabled(control, command);
}

void WebBackend::Show() {
    if (!m_built) throw WindowSystemError("窗口未建立");
    Use();
    // Only the first Show after a Build centres the window and sets the focus. Later ones pass 0
    // for the first flag and -1 for the focus, so a window shown again keeps its place.
    const bool first = !m_shownSinceBuild;
    m_shownSinceBuild = true;
    PixelPoint origin;
    if (first) {
        // The page is the work area.
        int sizes[4];
        slf_sizes(sizes);
        origin = CentredOrigin({0, 0, sizes[0], sizes[1]}, {0, 0, sizes[2], sizes[3]});
    }
    slf_show(first ? 1 : 0, origin.x, origin.y, first && m_firstFocus ? static_cast<int>(*m_firstFocus) : -1);
}

// May be called repeatedly: without a window it does nothing, which lets the destructor call it
// unconditionally. The backend can be built again afterwards.
void WebBackend::Destroy() {
    if (!m_built) return;
    // The elements go at once: an element whose handler is running stays valid in the page, and events of
    // the old generation are dropped.
    m_built = false;
    m_sink = nullptr;
    m_kinds.clear();
    m_bars.clear();
    Windows().erase(std::remove(Windows().begin(), Windows().end(), this), Windows().end());
    // Still selects the right window, because m_generation is kept when m_built is cleared.
    Use();
    slf_destroy();
}

std::string WebBackend::Text(ControlId control) const {
    CheckControl(control);
    Use();
    // The page hands over a buffer from malloc that this method must free. The owner below does so
    // even if the conversion throws. DesignText turns the shown text back into the design's form,
    // the reverse of ShownText in SetText.
    char* text = slf_text(static_cast<int>(control));
    if (!text) throw std::bad_alloc();
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return DesignText(m_kinds[control], text);
}

void WebBackend::SetText(ControlId control, std::string_view text) {
    CheckControl(control);
    Use();
    slf_set_text(static_cast<int>(control), ShownText(m_kinds[control], text).c_str());
}

void WebBackend::MoveTop(ControlId control, int pixels) {
    CheckControl(control);
    Use();
    slf_move_top(static_cast<int>(control), pixels);
}

std::int16_t WebBackend::ScrollValue(ControlId control) const {
    CheckControl(control);
    // Read from m_bars without asking the page. The cast loses nothing: a value is clamped to a
    // maximum that itself arrived as a 16-bit number.
    return static_cast<std::int16_t>(m_bars[control].value);
}

void WebBackend::SetScrollValue(ControlId control, std::int16_t value) {
    // Takes the same path as the user's scrolling, so a value set by the program is clamped too
    // and raises Change if it differs.
    ScrollTo(control, value);
}

std::int16_t WebBackend::ScrollMax(ControlId control) const {
    CheckControl(control);
    return static_cast<std::int16_t>(m_bars[control].max);
}

void WebBackend::SetScrollMax(ControlId control, std::int16_t value) {
    CheckControl(control);
    Use();
    Bar& bar = m_bars[control];
    bar.max = value;
    slf_set_scroll(static_cast<int>(control), bar.value, bar.max);
}

// The one place where a bar's value changes, shared by the program, thumb, keys and wheel. It
// clamps to 0..max and raises Change only for a real change.
void WebBackend::ScrollTo(ControlId control, int value) {
    CheckControl(control);
    Use();
    Bar& bar = m_bars[control];
    value = std::clamp(value, 0, bar.max);
    if (value == bar.value) {
        // The page is updated even so, because its thumb may stand elsewhere. With max 10 and
        // value 10, a request for 15 is clamped to 10, and the thumb is put back without a Change.
        slf_set_scroll(static_cast<int>(control), bar.value, bar.max);
        return;
    }
    bar.value = value;
    slf_set_scroll(static_cast<int>(control), bar.value, bar.max);
    // Raised after the value is stored, so a handler that reads ScrollValue gets the new one. It
    // must stay the last step: a handler may destroy the window, which empties m_bars and leaves
    // bar dangling.
    Raise(control, Event::Change, MouseArgs{});
}

// The page sends only the kind of step; its size comes from the plan's scroll steps, and ScrollTo
// does the clamping and raises the event.
void WebBackend::ScrollBy(ControlId control, ScrollRequest request) {
    CheckControl(control);
    const Bar& bar = m_bars[control];
    ScrollTo(control, ScrolledValue(m_plan.scrollSteps, request, bar.value, bar.max));
}

void WebBackend::Wheeled(ControlId control, int notches) {
    CheckControl(control);
    const Bar& bar = m_bars[control];
    ScrollTo(control, WheeledValue(m_plan.scrollSteps, notches, bar.value, bar.max));
}

bool WebBackend::Key(std::optional<ControlId> focused, const KeyStroke& stroke) {
    if (!m_built || !m_sink) return false;
    // The members stand in the order KeyActions expects: click, focus, scroll. The sink decides
    // what the key means, and CarryOut then calls the matching method on this backend.
    static constexpr KeyActions<WebBackend> kActions{&WebBackend::KeyClick, &WebBackend::KeyFocus,
                                                     &WebBackend::ScrollBy};
    return CarryOut(*this, kActions, focused, stroke, m_sink->OnKey(focused, stroke));
}

void WebBackend::KeyClick(ControlId control) {
    // A click made by a key has no pointer position, so the mouse arguments keep their defaults.
    Raise(control, Event::Click, MouseArgs{});
}

// The direction of the move is unnamed because it is not needed here; it is there only to fit the
// action table.
void WebBackend::KeyFocus(ControlId to, bool selectText, bool) {
    Use();
    slf_focus(static_cast<int>(to), selectText ? 1 : 0);
}

// Events reach the sink only while a window is built. One that arrives after Destroy is dropped
// silently, since a late event from the page is normal and no error.
void WebBackend::Raise(ControlId control, Event event, const MouseArgs& mouse) {
    if (m_sink && m_built) m_sink->OnControlEvent(control, event, mouse);
}

std::optional<std::string> WebBackend::ToolTipText(ControlId control) {
    if (!m_sink || !m_built) return std::nullopt;
    return m_sink->OnToolTipRequested(control);
}

void WebBackend::CloseRequested() {
    if (m_sink && m_built) m_sink->OnCloseRequested();
}

void WebBackend::ShowErrorBox(std::string_view caption, std::string_view message) {
    // The copies supply the terminating zero, which a string_view need not have, and live until
    // the call returns. No window has to be built, so errors can be shown before Build as well.
    slf_error_box(std::string(caption).c_str(), std::string(message).c_str());
}

void WebBackend::CopyToClipboard(std::string_view text) {
    slf_copy(std::string(text).c_str());
}

void WebBackend::RunEventLoop() {
    // The browser's loop runs once main has returned; the window lives on in the page.
}

void WebBackend::QuitEventLoop() {
    // A page has no loop of its own to end; with no window loaded it simply shows none.
}

}  // namespace ui::web

namespace ui {

std::unique_ptr<Backend> MakeBackend() {
    return std::make_unique<web::WebBackend>();
}

}  // namespace ui

// ---- the page's calls ----

using ui::web::WebBackend;

extern "C" {

// Called from the page's script only, so the macro keeps the linker from dropping it. Event 1 is a
// mouse move and any other number a click.
EMSCRIPTEN_KEEPALIVE void slf_web_event(int generation, int id, int event, int button, int shift, int x,
                                        int y) {
    WebBackend* backend = WebBackend::OfGeneration(generation);
    if (!backend || id < 0 || static_cast<std::size_t>(id) >= backend->Controls()) return;
    ui::MouseArgs mouse;
    mouse.button = static_cast<std::int16_t>(button);
    mouse.shift = static_cast<std::int16_t>(shift);
    const int dotsPerInch = backend->DotsPerInch();
    // The sink expects twips, 1440 to the inch: at 96 dots per inch a pixel is 15 twips, so x = 10
    // becomes 150.
    mouse.x = ui::PixelsToTwips(x, dotsPerInch);
    mouse.y = ui::PixelsToTwips(y, dotsPerInch);
    backend->Raise(static_cast<ui::ControlId>(id), event == 1 ? ui::Event::MouseMove : ui::Event::Click,
                   mouse);
}

EMSCRIPTEN_KEEPALIVE void slf_web_scroll(int generation, int id, int value) {
    WebBackend* backend = WebBackend::OfGeneration(generation);
    // The kind is checked too, because m_bars has an entry for every control and ScrollTo would
    // not itself refuse a label.
    if (!backend || id < 0 || static_cast<std::size_t>(id) >= backend->Controls() ||
        backend->Kind(static_cast<ui::ControlId>(id)) != ui::ControlKind::VScrollBar)
        return;
    backend->ScrollTo(static_cast<ui::ControlId>(id), value);
}

namespace {

WebBackend* Live(int generation, int id) {
    WebBackend* backend = WebBackend::OfGeneration(generation);
    if (!backend || id < 0 || static_cast<std::size_t>(id) >= backend->Controls()) return nullptr;
    return backend;
}

// Live has to come first: Kind throws for an id out of range, whereas a stale call from the page
// should simply be ignored.
WebBackend* LiveBar(int generation, int id) {
    WebBackend* backend = Live(generation, id);
    return backend && backend->Kind(static_cast<ui::ControlId>(id)) == ui::ControlKind::VScrollBar ? backend
                                                                                                   : nullptr;
}

}  // namespace

EMSCRIPTEN_KEEPALIVE void slf_web_scroll_request(int generation, int id, int request) {
    // The number is cast as it is, so the script's request numbers must match the values of
    // ScrollRequest.
    if (WebBackend* backend = LiveBar(generation, id))
        backend->ScrollBy(static_cast<ui::ControlId>(id), static_cast<ui::ScrollRequest>(request));
}

EMSCRIPTEN_KEEPALIVE void slf_web_wheel(int generation, int id, int notches) {
    if (WebBackend* backend = LiveBar(generation, id))
        backend->Wheeled(static_cast<ui::ControlId>(id), notches);
}

EMSCRIPTEN_KEEPALIVE int slf_web_key(int generation, int focused, int key, int down, int repeat, int shift,
                                     int controlOrAlt) {
    WebBackend* backend = WebBackend::OfGeneration(generation);
    if (!backend) return 0;
    // Unlike the other calls, an id out of range does not end this one: the key still goes to the
    // sink, with no control focused, as keys can act on the window as a whole.
    std::optional<ui::ControlId> control;
    if (focused >= 0 && static_cast<std::size_t>(focused) < backend->Controls())
        control = static_cast<ui::ControlId>(focused);
    ui::KeyStroke stroke;
    stroke.key = static_cast<ui::KeyName>(key);
    stroke.down = down != 0;
    stroke.repeat = repeat != 0;
    stroke.shift = shift != 0;
    stroke.controlOrAlt = controlOrAlt != 0;
    // 1 tells the page not to act on the key itself.
    return backend->Key(control, stroke) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* slf_web_tooltip(int generation, int id) {
    WebBackend* backend = WebBackend::OfGeneration(generation);
    if (!backend || id < 0 || static_cast<std::size_t>(id) >= backend->Controls()) return nullptr;
    const std::optional<std::string> text = backend->ToolTipText(static_cast<ui::ControlId>(id));
    // Null means that there is no tip to show. Otherwise the page receives a malloc buffer and
    // must free it.
    return text ? ui::web::Copy(*text) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void slf_web_close(int generation) {
    if (WebBackend* backend = WebBackend::OfGeneration(generation)) backend->CloseRequested();
}

EMSCRIPTEN_KEEPALIVE void slf_web_resized(int generation, int cssWidth) {
    if (WebBackend* backend = WebBackend::OfGeneration(generation)) backend->Resized(cssWidth);
}

EMSCRIPTEN_KEEPALIVE void slf_web_command(int generation, int id, int command) {
    if (WebBackend* backend = Live(generation, id))
        backend->Command(static_cast<ui::ControlId>(id), static_cast<std::size_t>(command));
}

EMSCRIPTEN_KEEPALIVE int slf_web_command_enabled(int generation, int id, int command) {
    // A window or control that is gone answers 0, the same as a disabled command.
    WebBackend* backend = Live(generation, id);
    return backend &&
                   backend->CommandEnabled(static_cast<ui::ControlId>(id), static_cast<std::size_t>(command))
               ? 1
               : 0;
}
}
