#include "ui/controls.h"

#include <string>

#include "ui/property_contract.h"

namespace ui {

namespace {

ControlId Checked(const Window& window, std::string_view name, ControlKind kind) {
    const auto& controls = window.Design().controls;
    const std::string quoted = "“" + std::string(name) + "”";
    for (ControlId id = 0; id < controls.size(); ++id) {
        if (controls[id].name != name) continue;
        if (controls[id].kind != kind)
            throw DesignError("设计表有误：控件" + quoted + "是" + contract::KindName(controls[id].kind) +
                              "，句柄却是" + contract::KindName(kind));
        return id;
    }
    throw DesignError(std::string("设计表有误：没有") + contract::KindName(kind) + quoted);
}

}  // namespace

Control::Control(Window& window, std::string_view name, ControlKind kind)
    : m_window(window), m_id(Checked(window, name, kind)) {}

}  // namespace ui
