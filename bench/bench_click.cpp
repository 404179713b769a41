// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a click: a whole game of nine picks and nine placements played with QTest
// clicks on the real window, each click followed by the repaint of what it changed.
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const auto cells = form.CellButtons();
    const auto numbers = form.NumberButtons();
    // The digits of the magic square 2 7 6 / 9 5 1 / 4 3 8, cell by cell.
    const int square[9] = {2, 7, 6, 9, 5, 1, 4, 3, 8};
    const auto click = [](QWidget *button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents(); // the repaint of what the click changed
    };
    std::vector<double> perClick;
    for (int game = 0; game < 400; ++game) {
        form.FormCreate();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (int k = 0; k < 9; ++k) {
            click(numbers[square[k] - 1]);
            click(cells[k]);
        }
        perClick.push_back(timer.nsecsElapsed() / 18.0 / 1e6);
        if (form.Panel1->Caption() != "15")
            return 1;
    }
    std::sort(perClick.begin(), perClick.end());
    const double median = perClick[perClick.size() / 2];
    std::printf("| a click and its repaint, median of %zu games of 18 clicks (offscreen) | %.3f ms "
                "| < 0.5 ms: %s |\n",
                perClick.size(), median, median < 0.5 ? "holds" : "MISSED");
    return 0;
}
