// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMessageForm.h"
#include "message_answer.h"
#include "x11.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <optional>

// The tests that show a box go through ShowAndClose(), which puts a MessageAnswer in place and
// then calls ShowMessage(). The check and the closing run from inside that call, while the box is
// open. A comparison that fails in a check leaves just that lambda, so the box is still closed
// afterwards.
class TestTMessageForm : public QObject
{
    Q_OBJECT

    // Shows a message, runs the check on the open box, then closes it as the player would.
    // Returns whether the box was seen active and the closing closed it.
    static bool ShowAndClose(const QString &text, const std::function<void(TMessageForm &)> &close,
                             const std::function<void(TMessageForm &)> &check = {})
    {
        bool active = false;
        // Must exist before ShowMessage() is called, as that returns once the box is closed. The
        // lambda writes to the local flag by reference, which holds because both live until the
        // end of this function.
        MessageAnswer answer([&](TMessageForm &box) {
            // A window manager that has just started, on a busy machine, may take its time.
            active = QTest::qWaitForWindowActive(&box, 30000);
            // Goes on after the warning instead of returning: the box has to be closed in any
            // case, or ShowMessage() would not come back.
            if (!active)
                qWarning() << "the box was not made active in 30 s; the active window was"
                           << QApplication::activeWindow();
            // Calling an empty std::function throws, and the check is empty by default.
            if (check)
                check(box);
            close(box);
        });
        ShowMessage(text);
        return active && answer.Closed();
    }

private slots:
    // The box takes its title from the application's name, so it is set once before the first
    // test.
    void initTestCase() { QCoreApplication::setApplicationName("Quadrato"); }

    void showsTheTextUnderTheApplicationTitleWithOneOkButton()
    {
        QVERIFY(ShowAndClose(
            "Valore già inserito, scegliene un altro!!!",
            [](TMessageForm &box) { box.OKButton->click(); },
            [](TMessageForm &box) {
                QCOMPARE(box.windowTitle(), "Quadrato");
                QCOMPARE(box.Message->text(), "Valore già inserito, scegliene un altro!!!");
                // Looks through all levels of children, so a second button anywhere in the box
                // would be counted.
                const auto buttons = box.findChildren<QPushButton *>();
                QCOMPARE(buttons.size(), 1);
                QCOMPARE(buttons.front()->text(), "OK");
                QVERIFY(box.OKButton->isDefault());
                QCOMPARE(box.focusWidget(), box.OKButton);
                QCOMPARE(box.windowModality(), Qt::ApplicationModal);
                // The middle of a 16-pixel icon, fully transparent: the box has an icon that shows
                // nothing there.
                QCOMPARE(box.windowIcon().pixmap(16).toImage().pixelColor(8, 8).alpha(), 0);
                // Under a window manager, centred again once it is framed.
                const QPoint centre = box.screen()->geometry().center();
                // Measured anew at each try, as the frame may still be on its way. One pixel is
                // allowed because an odd remainder cannot be halved evenly.
                const auto offCentre = [&] { return box.frameGeometry().center() - centre; };
                QTRY_VERIFY2(qAbs(offCentre().x()) <= 1 && qAbs(offCentre().y()) <= 1,
                             qPrintable(QStringLiteral("frame centred %1,%2 off")
                                            .arg(offCentre().x())
                                            .arg(offCentre().y())));
            }));
    }

    void ctrlCCopiesCaptionTextAndButton()
    {
        // Emptied first, so that text left from before cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        QVERIFY(ShowAndClose(
            "Valore già inserito, scegliene un altro!!!",
            [](TMessageForm &box) { box.OKButton->click(); },
            [](TMessageForm &box) { QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier); }));
        // Caption, text and button stand between rules, each ended by a line break, and the
        // button's label is followed by three spaces.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "---------------------------\n"
                 "Quadrato\n"
                 "---------------------------\n"
                 "Valore già inserito, scegliene un altro!!!\n"
                 "---------------------------\n"
                 "OK   \n"
                 "---------------------------\n");
    }

    void closesEveryWayThePlayerCanClose_data()
    {
        // The rows spell out the std::function type, since a bare lambda has a type of its own
        // that does not match the column's.
        QTest::addColumn<std::function<void(TMessageForm &)>>("close");
        QTest::newRow("OK clicked") << std::function<void(TMessageForm &)>(
            [](TMessageForm &box) { QTest::mouseClick(box.OKButton, Qt::LeftButton); });
        QTest::newRow("Return") << std::function<void(TMessageForm &)>(
            [](TMessageForm &box) { QTest::keyClick(&box, Qt::Key_Return); });
        QTest::newRow("keypad Enter") << std::function<void(TMessageForm &)>(
            [](TMessageForm &box) { QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier); });
        // Sent to the button, as Space presses the button that has the focus. The other keys go to
        // the box itself.
        QTest::newRow("Space on OK") << std::function<void(TMessageForm &)>(
            [](TMessageForm &box) { QTest::keyClick(box.OKButton, Qt::Key_Space); });
        QTest::newRow("Esc") << std::function<void(TMessageForm &)>(
            [](TMessageForm &box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QTest::newRow("close box")
            << std::function<void(TMessageForm &)>([](TMessageForm &box) { box.close(); });
    }
    void closesEveryWayThePlayerCanClose()
    {
        QFETCH(std::function<void(TMessageForm &)>, close);
        QVERIFY(ShowAndClose("ciao", close));
        // A modal box left behind would keep the other windows from taking input.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Half the whole screen, whatever a dock along its side reserves of it, where a window
    // manager says what docks reserve.
    void longTextWrapsWithinHalfTheScreen()
    {
        // Declared out here so that the dock, where there is one, stays until the box has been
        // measured.
        std::optional<Dock> dock;
        if (QGuiApplication::platformName() == "xcb" &&
            !qEnvironmentVariableIsEmpty("RUN_ON_XVFB_WM")) {
            dock.emplace(400, Dock::Edge::Left);
            // The box may be shown only once the toolkit knows of the reserved strip, or the test
            // would measure a screen without a dock.
            QTRY_COMPARE(QGuiApplication::primaryScreen()->availableGeometry().left(), 400);
        }
        // 200 words of 7 characters with the space, 1400 in all, to fill many lines.
        const QString text = QString("parola ").repeated(200);
        QVERIFY(ShowAndClose(
            text, [](TMessageForm &box) { box.OKButton->click(); },
            [](TMessageForm &box) {
                // Taken from the whole screen: at a width of 1280 half is 640, where the 880 left
                // beside the dock would give 440.
                const int half = box.screen()->geometry().width() / 2;
                QVERIFY(box.Message->width() <= half);
                // A line breaks before a word that does not fit, so some room may stay free. Ten
                // average characters are more than one such word of six letters.
                QVERIFY(box.Message->width() >
                        half - 10 * box.Message->fontMetrics().averageCharWidth());
                QVERIFY(box.Message->height() > 5 * box.Message->fontMetrics().height());
                QVERIFY(box.OKButton->geometry().top() > box.Message->geometry().bottom());
            }));
    }
};

QTEST_MAIN(TestTMessageForm)
#include "tst_TMessageForm.moc"
