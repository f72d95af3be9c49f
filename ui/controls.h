// Typed handles to the controls of a window, by name: what handlers read and write, and where their
// events are wired. A handle is checked against its control's kind when the window object is made; it
// is valid while its window is loaded, and used at any other time it raises the window-system error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ui/window.h"

namespace ui {

class Control {
public:
    // Raises DesignError, naming the control and both kinds, when the design's control is of another kind.
    Control(Window& window, std::string_view name, ControlKind kind);
    ControlId Id() const { return m_id; }

protected:
    Window& Owner() const { return m_window; }

private:
    Window& m_window;
    ControlId m_id;
};

class TextBox : public Control {
public:
    TextBox(Window& window, std::string_view name) : Control(window, name, ControlKind::TextBox) {}
    std::string Text() const { return Owner().Text(Id()); }
    void SetText(std::string_view text) { Owner().SetText(Id(), text); }
    // Its tooltip, which screen readers also get as its description.
    void OnToolTip(Window::ToolTipHandler handler) { Owner().OnToolTip(Id(), std::move(handler)); }
    // A command of its context menu, by its text in the design; disabled while enabled says no.
    void OnContextCommand(std::string_view command, Window::Handler handler,
                          Window::EnabledHandler enabled = {}) {
        Owner().OnContextCommand(Id(), command, std::move(handler), std::move(enabled));
    }
};

class PictureBox : public Control {
public:
    PictureBox(Window& window, std::string_view name) : Control(window, name, ControlKind::PictureBox) {}
    float Top() const { return Owner().Top(Id()); }
    void SetTop(float twips) { Owner().SetTop(Id(), twips); }
    float Height() const { return Owner().Height(Id()); }
};

class VScrollBar : public Control {
public:
    VScrollBar(Window& window, std::string_view name) : Control(window, name, ControlKind::VScrollBar) {}
    std::int16_t Value() const { return Owner().ScrollValue(Id()); }
    void SetValue(std::int16_t value) { Owner().SetScrollValue(Id(), value); }
    std::int16_t Max() const { return Owner().ScrollMax(Id()); }
    void SetMax(std::int16_t value) { Owner().SetScrollMax(Id(), value); }
    void OnChange(Window::Handler handler) { Owner().OnChange(Id(), std::move(handler)); }
};

class CommandButton : public Control {
public:
    CommandButton(Window& window, std::string_view name)
        : Control(window, name, ControlKind::CommandButton) {}
    void OnClick(Window::Handler handler) { Owner().OnClick(Id(), std::move(handler)); }
};

class Label : public Control {
public:
    Label(Window& window, std::string_view name) : Control(window, name, ControlKind::Label) {}
    void OnClick(Window::Handler handler) { Owner().OnClick(Id(), std::move(handler)); }
    void OnMouseMove(Window::MouseHandler handler) { Owner().OnMouseMove(Id(), std::move(handler)); }
};

}  // namespace ui
