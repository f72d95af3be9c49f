// Typed handles to the controls of a window, by name: what handlers read and write. A handle is valid
// while its window is loaded; used at any other time it raises the window-system error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/window.h"

namespace ui {

class Control {
public:
    Control(Window& window, std::string_view name) : m_window(window), m_id(window.Id(name)) {}
    ControlId Id() const { return m_id; }

protected:
    Window& Owner() const { return m_window; }

private:
    Window& m_window;
    ControlId m_id;
};

class TextBox : public Control {
public:
    using Control::Control;
    std::string Text() const { return Owner().Text(Id()); }
    void SetText(std::string_view text) { Owner().SetText(Id(), text); }
};

class PictureBox : public Control {
public:
    using Control::Control;
    float Top() const { return Owner().Top(Id()); }
    void SetTop(float twips) { Owner().SetTop(Id(), twips); }
    float Height() const { return Owner().Height(Id()); }
};

class VScrollBar : public Control {
public:
    using Control::Control;
    std::int16_t Value() const { return Owner().ScrollValue(Id()); }
    void SetValue(std::int16_t value) { Owner().SetScrollValue(Id(), value); }
    std::int16_t Max() const { return Owner().ScrollMax(Id()); }
    void SetMax(std::int16_t value) { Owner().SetScrollMax(Id(), value); }
};

// Buttons, labels and lines are reached only through their events.
class CommandButton : public Control {
public:
    using Control::Control;
};

class Label : public Control {
public:
    using Control::Control;
};

class Line : public Control {
public:
    using Control::Control;
};

}  // namespace ui
