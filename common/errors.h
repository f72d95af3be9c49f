// The program's runtime errors: overflow, floating-point error and a failed window-system call.
// Handlers never catch them; the window system's top-level report shows their Chinese message.
#pragma once

#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 16-bit integer result or conversion out of range, or a number beyond the range of a double.
class OverflowError : public RuntimeError {
public:
    OverflowError() : RuntimeError("溢出") {}
};

// Invalid operation, division by zero or overflow in a floating-point result.
class FloatingPointError : public RuntimeError {
public:
    FloatingPointError() : RuntimeError("浮点运算错误") {}
};

// The window system refused an operation on the window or one of its controls.
class WindowSystemError : public RuntimeError {
public:
    explicit WindowSystemError(const std::string& operation)
        : RuntimeError("窗口系统调用失败：" + operation) {}
};
