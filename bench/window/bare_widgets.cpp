/*
 * Builds a fixed-size window of absolutely placed Qt widgets and shows it with the focus on its
 * framed box. PrepareFonts registers fallbacks for the font family that BuildWindow then asks for,
 * so it belongs before it. Parent links carry ownership: deleting the top widget deletes every
 * control. Creation order sets the stacking of siblings, which matters where two labels overlap,
 * and ShowWindow finds the box again through its object name.
 */
#include "bench/window/bare_widgets.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

// Pixels are the design table's twips / 15 with the default maker details; the notice is the default one.
namespace bare {

namespace {

class Line : public QWidget {
public:
    // Mouse events pass through the line to whatever lies under it.
    explicit Line(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Width 0 is a cosmetic pen, one pixel wide under any transform.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
        painter.drawLine(0, 0, 0, height() - 1);
    }
};

QLabel* Label(QWidget* page, int x, int y, int w, int h, const char* text, bool centred = false) {
    auto* label = new QLabel(QString::fromUtf8(text), page);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // Fills the label's whole rectangle, so a label stacked above another hides the text beneath
    // it.
    label->setAutoFillBackground(true);
    label->setGeometry(x, y, w, h);
    return label;
}

QLabel* Heading(QWidget* page, int x, int y, int w, int h, const char* text, double points) {
    QLabel* label = Label(page, x, y, w, h, text, true);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    return label;
}

void Button(QWidget* page, int x, int y, const char* text) {
    (new QPushButton(QString::fromUtf8(text), page))->setGeometry(x, y, 105, 25);
}

void Edit(QWidget* page, int x, int y) {
    (new QLineEdit(page))->setGeometry(x, y, 121, 18);
}

}  // namespace

void PrepareFonts() {
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                                QStringLiteral("Noto Serif CJK SC")});
}

QWidget* BuildWindow() {
    auto* top = new QWidget;
    top->setWindowTitle(QStringLiteral("计算受理费"));
    top->setFixedSize(677, 382);
    // Children inherit this font; Heading sets its own over it.
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    top->setFont(font);

    auto* bar = new QScrollBar(Qt::Vertical, top);
    // The range that Form_Load gives it, so that the thumb looks the same.
    bar->setRange(0, 11);
    // The thumb's share of the groove is pageStep / (range + pageStep), here 1 / (11 + 1), unless
    // the style's minimum length is larger.
    bar->setPageStep(1);
    bar->setGeometry(640, 8, 17, 105);
    auto* box = new QFrame(top);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setObjectName(QStringLiteral("page"));
    box->setGeometry(8, 8, 625, 377);
    auto* page = new QWidget(box);
    // Needs the frame style set above, since contentsRect leaves out the border; the coordinates
    // below count from inside it.
    page->setGeometry(box->contentsRect());

    Button(page, 80, 208, "计算");
    Button(page, 232, 208, "清空");
    Edit(page, 432, 80);
    Edit(page, 432, 104);
    Edit(page, 136, 88);
    Button(page, 392, 208, "法条依据");
    Heading(page, 0, 0, 569, 17, "计算受理费", 12);
    Heading(page, 32, 24, 209, 17, "原始数据区", 10.5);
    Heading(page, 312, 24, 209, 17, "计算结果区", 10.5);
    Label(page, 312, 80, 113, 17, "受理费");
    Label(page, 312, 104, 113, 17, "受理费减半");
    Label(page, 16, 88, 113, 17, "标的额");
    QLabel* link = Label(page, 160, 264, 121, 17, "www.lawfirm.example");
    QPalette palette = link->palette();
    palette.setColor(link->foregroundRole(), QColor(0, 0, 255));
    link->setPalette(palette);
    Label(page, 64, 248, 465, 41,
          "本软件由某某律师事务所律师某某研发，内容仅供参考，\n"
          "欲知更多，请登录www.lawfirm.example；电话：010-00000000.\n");
    (new Line(page))->setGeometry(296, 40, 1, 136);
    (new Line(page))->setGeometry(280, 40, 1, 136);
    // The notice, created later, spans x 64-528 and y 248-288 and so covers the link at (160,
    // 264); without this its filled background would hide the link.
    link->raise();
    return top;
}

// Expects a widget from BuildWindow: the result of findChild is used without a null check.
void ShowWindow(QWidget* top) {
    top->show();
    top->activateWindow();
    top->findChild<QFrame*>(QStringLiteral("page"))->setFocus(Qt::OtherFocusReason);
}

}  // namespace bare
