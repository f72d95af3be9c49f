// The test probe of the web backend, over the elements the backend built. Its input is DOM events sent
// where the browser's hit-testing puts them: a test runs synchronously inside the page, so it cannot wait
// for the browser's own trusted input. It lives in ui_probe, which only tests and benchmarks link.
#pragma once

#include "ui/testing/test_probe.h"
#include "ui/web/web_backend.h"

namespace ui::web {

class WebProbe final : public TestProbe {
public:
    explicit WebProbe(WebBackend& backend) : m_backend(backend) {}

    void ProcessEvents() override;
    void Click(ControlId control) override;
    void ClickAt(ControlId control, PixelPoint at) override;
    void MouseMove(ControlId control, PixelPoint at, const MouseArgs& buttons) override;
    void TypeText(ControlId control, const std::string& utf8) override;
    void PressKey(Key key) override;
    void HoldKey(Key key, int repeats) override;
    void Wheel(ControlId control, int notches) override;
    void ScrollLine(ControlId scrollBar, int lines) override;
    void DragThumb(ControlId scrollBar, int toValue, bool release) override;
    void MoveWindow(PixelPoint topLeft) override;
    void CloseByFrame() override;
    bool WindowVisible() const override;
    int TopLevelWindows() const override;
    PixelRect ClientRect() const override;
    PixelPoint ScreenSize() const override;
    PixelRect Geometry(ControlId control) const override;
    std::optional<ControlId> Focus() const override;
    std::string ShownText(ControlId control) const override;
    ShownFont Font(ControlId control) const override;
    Colour TextColour(ControlId control) const override;
    Alignment TextAlignment(ControlId control) const override;
    bool IsAbove(ControlId upper, ControlId lower) const override;
    bool HandCursorShown() const override;
    Picture GrabClient() const override;
    AccessibleInfo Accessible(ControlId control) const override;
    std::optional<std::string> HoverToolTip(ControlId control) override;
    ShownFont ToolTipFont() const override;
    PixelPoint ToolTipSize() const override;
    std::vector<ShownMenuItem> OpenContextMenu(ControlId textBox,
                                               const std::optional<std::string>& choose) override;
    std::string ClipboardText() const override;

private:
    void Check(ControlId control) const;  // raises when the control is not built

    WebBackend& m_backend;
};

}  // namespace ui::web
