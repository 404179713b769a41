// SPDX-License-Identifier: GPL-3.0-or-later
#include "Deferred.h"
#include "TButton.h"

#include <QTest>

class TestDeferred : public QObject
{
    Q_OBJECT

private slots:
    // Whatever its flag says while the window is not shown, a control is made only if it is
    // to be seen once the window shows, and then it is.
    void aControlIsMadeOnlyWhenItIsToBeSeen_data()
    {
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<bool>("thenFlagged");
        QTest::newRow("visible") << true << true;
        QTest::newRow("hidden") << false << false;
        QTest::newRow("hidden, then visible") << false << true;
        QTest::newRow("visible, then hidden") << true << false;
    }
    void aControlIsMadeOnlyWhenItIsToBeSeen()
    {
        QFETCH(bool, flagged);
        QFETCH(bool, thenFlagged);
        QWidget window;
        window.resize(200, 100);
        int made = 0;
        Deferred<TButton> button(&window, flagged, [&] {
            ++made;
            auto *control = new TButton(&window);
            control->hide();
            return control;
        });
        button.SetVisible(thenFlagged);
        QCOMPARE(made, 0);
        QCOMPARE(button.Visible(), thenFlagged);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(made, thenFlagged ? 1 : 0);
        QCOMPARE(button.Built() && button.Built()->isVisible(), thenFlagged);
        QCOMPARE(button.Visible(), thenFlagged);

        button.SetVisible(false);
        button.SetVisible(true);
        QCOMPARE(made, 1);
        QVERIFY(button.Built()->isVisible());
    }
};

QTEST_MAIN(TestDeferred)
#include "tst_Deferred.moc"
