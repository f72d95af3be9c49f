// The Qt backend's message boxes as the user meets them: a timer, which keeps firing inside the box's
// own modal loop, finds the QMessageBox among the top-level widgets, reads it and presses its OK.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <utility>

#include "ui/testing/message_box_probe.h"

namespace ui {

namespace {

class QtMessageBoxAnswerer final : public MessageBoxAnswerer {
public:
    QtMessageBoxAnswerer() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(5);
    }
    std::vector<ShownMessageBox> Take() override { return std::exchange(m_read, {}); }

private:
    void Answer() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || !box->isModal()) continue;
            m_read.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
            } else {
                box->reject();
            }
        }
    }

    QTimer m_timer;
    std::vector<ShownMessageBox> m_read;
};

}  // namespace

std::unique_ptr<MessageBoxAnswerer> AnswerMessageBoxes() {
    return std::make_unique<QtMessageBoxAnswerer>();
}

}  // namespace ui
