// For tests: the modal message boxes the program shows, read from the real dialog and closed by its OK
// button as a user would close them. Each backend has one, in the library ui_probe; the programs never
// link it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {

struct ShownMessageBox {
    std::string caption, text;  // UTF-8, as the dialog shows them
};

class MessageBoxAnswerer {
public:
    virtual ~MessageBoxAnswerer() = default;
    // The boxes read and closed since the last call, oldest first.
    virtual std::vector<ShownMessageBox> Take() = 0;
};

// While the answerer lives, every message box that this thread shows modally is read and closed from
// within its own modal loop. Made after the backend, on the thread that runs its events.
std::unique_ptr<MessageBoxAnswerer> AnswerMessageBoxes();

}  // namespace ui
