// The start-up baseline: a plain Qt main window with the chrome TESU's frame has, built with the
// same flags against the same Qt. A menu bar with the three menus and their submenus, Japanese
// texts among them; a tool bar of eight icon buttons; a status bar with the idle text and three
// panes; a field of the game view's size in the field green with one line of text. Nothing of
// TESU itself: startup_probe measures TESU against it.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

namespace tesu {
namespace {

class Field final : public QWidget {
public:
    Field() { setFixedSize(1012, 496); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(100, 200, 100));
        painter.drawText(QPoint(20, 470), QStringLiteral("1 turn"));
    }
};

void AddMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu(QStringLiteral("Menu(&F)"));
    file->addAction(QStringLiteral("New Game(&N)\tCtrl+N"));
    file->addSeparator();
    file->addAction(QStringLiteral("Game End(&X)"));
    QMenu* looks = bar->addMenu(QStringLiteral("View(&V)"))
                       ->addMenu(QStringLiteral("アプリケーションの外観(&A)"));
    for (const char* look : {"Windows 2000(&2)", "Office XP(&X)", "Windows XP(&W)",
                             "Office 2003(&3)", "Visual Studio 200&5", "Visual Studio 200&8"})
        looks->addAction(QString::fromUtf8(look))->setCheckable(true);
    QMenu* office = looks->addMenu(QStringLiteral("Office 2007(&7)"));
    for (const char* style : {"ブルー スタイル(&B)", "ブラック スタイル(&L)",
                              "シルバー スタイル(&S)", "アクア スタイル(&A)"})
        office->addAction(QString::fromUtf8(style))->setCheckable(true);
    bar->addMenu(QStringLiteral("Help(&H)"))->addAction(QStringLiteral("About TESU(&A)..."));
}

void AddToolBar(QMainWindow& window) {
    QToolBar* bar = window.addToolBar(QStringLiteral("標準"));
    const QColor colours[] = {Qt::white, Qt::yellow, Qt::blue, Qt::red,
                              Qt::gray,  Qt::green,  Qt::cyan, Qt::magenta};
    for (int i = 0; i < 8; ++i) {
        if (i == 3 || i == 6)
            bar->addSeparator();
        QPixmap icon(16, 16);
        icon.fill(colours[i]);
        bar->addAction(QIcon(icon), QString::number(i));
    }
}

void AddStatusBar(QStatusBar* bar) {
    bar->addWidget(new QLabel(QStringLiteral("準備完了")), 1);
    for (const char* pane : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel;
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromUtf8(pane)) +
                               12);
        bar->addPermanentWidget(label);
    }
}

} // namespace
} // namespace tesu

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    tesu::AddMenus(window.menuBar());
    tesu::AddToolBar(window);
    tesu::AddStatusBar(window.statusBar());
    window.setCentralWidget(new tesu::Field);
    window.show();
    return QApplication::exec();
}
