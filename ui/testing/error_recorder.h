// For tests and benchmarks: a window's error reports kept instead of shown, so that no modal box
// stops a test. Attach it to the window; it must outlive the window's handlers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/window.h"

namespace ui {

class ErrorRecorder {
public:
    ErrorRecorder() = default;
    explicit ErrorRecorder(Window& window) { Attach(window); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    void Attach(Window& window) {
        window.SetErrorSink(
            [this](std::string_view, std::string_view message) { m_reports.emplace_back(message); });
    }
    std::vector<std::string> Take() { return std::exchange(m_reports, {}); }

private:
    std::vector<std::string> m_reports;
};

}  // namespace ui
