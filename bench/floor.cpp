// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the puzzle's start-up is measured against: a bare Qt Widgets window of the same
// outer size holding 41 plain push buttons.
#include <QApplication>
#include <QFontDatabase>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef Q_OS_WASM
    // The toolkit built for the browser draws with the faces a program brings: the floor's
    // buttons with its default face, as the program's box does.
    QFontDatabase::addApplicationFont(QStringLiteral(":/vcl/faces/DejaVuSans.ttf"));
#endif
    QWidget window;
    window.setGeometry(216, 110, 696, 519);
    for (int i = 0; i < 41; ++i)
        (new QPushButton(QString::number(i), &window))->setGeometry(8 + 16 * i, 8 + 11 * i, 57, 33);
    // As the program shows its window: where it was put, at its size, framed. The browser's
    // toolkit would fill the page with a window merely shown.
    window.showNormal();
    return QApplication::exec();
}
