// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameWatch.h"
#include "TButton.h"
#include "TForm.h"
#include "TPanel.h"
#include "x11.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <memory>

// A window holding two controls: one with a font of its own, one with the window's.
class TwoControlForm : public TForm
{
public:
    explicit TwoControlForm(const TFont &font)
    {
        SetBounds(20, 30, 400, 300);
        SetFont(font);
        ownFont = new TButton(Client());
        ownFont->SetBounds(10, 20, 30, 40);
        ownFont->SetFont({"MS Sans Serif", -16, clRed, {}});
        windowFont = new TPanel(Client());
        windowFont->SetBounds(300, 200, 50, 60);
        Loaded();
    }
    // A control made after the others, as the first two are made.
    TButton *MakeLater()
    {
        auto *later = new TButton(Client());
        later->SetBounds(10, 20, 30, 40);
        later->SetFont({"MS Sans Serif", -16, clRed, {}});
        Adopt(*later);
        return later;
    }
    TButton *ownFont;
    TPanel *windowFont;
};

Q_DECLARE_METATYPE(TFont)

// Shows the window and waits for it to be on the screen: a window manager that is still
// reading its settings may take its time to map it.
bool Shown(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window, 30000);
}

// Repaints a window the moment its native window has been told that it moved, before the widget
// hears of it: as a repaint queued meanwhile would come in.
class RepaintOnNativeMove : public QObject
{
public:
    explicit RepaintOnNativeMove(QWidget &form) : form(form)
    {
        form.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            QEvent repaint(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&form, &repaint);
        }
        return false;
    }

private:
    QWidget &form;
};

class TestTForm : public QObject
{
    Q_OBJECT

private slots:
    // Where the face the layout names is a bitmap face, shown a size larger than asked, or is
    // missing, a scalable face of its metrics takes its place.
    void windowFontMeasuresAsTheLayoutWasDrawn()
    {
        TwoControlForm form({});
        const QString family = QFontInfo(form.font()).family();
        QVERIFY2(QFontDatabase::isScalable(family), qPrintable(family));
        QCOMPARE(QFontMetrics(form.font()).height(), 13);
        QCOMPARE(form.ownFont->geometry(), QRect(10, 20, 30, 40));
        QCOMPARE(form.ownFont->font().pixelSize(), 16);
    }

    void layoutScalesWhenTheWindowFontMeasuresOtherwise()
    {
        TwoControlForm form({"DejaVu Sans", -23, clWindowText, {}});
        QCOMPARE(QFontMetrics(form.font()).height(), 26);
        QCOMPARE(form.ownFont->geometry(), QRect(20, 40, 60, 80));
        QCOMPARE(form.ownFont->font().pixelSize(), 32);
        QCOMPARE(form.windowFont->geometry(), QRect(600, 400, 100, 120));
        QCOMPARE(form.windowFont->font().pixelSize(), 23);
        QCOMPARE(form.size(), QSize(400, 300));
        const TButton *later = form.MakeLater();
        QCOMPARE(later->geometry(), QRect(20, 40, 60, 80));
        QCOMPARE(later->font().pixelSize(), 32);
    }

    void opensAtItsPlaceAndOuterSizeWithItsTitle_data()
    {
        QTest::addColumn<TFont>("font");
        QTest::newRow("window font as drawn") << TFont{};
        QTest::newRow("window font of 15 px lines") << TFont{"DejaVu Sans", -13, clWindowText, {}};
        QTest::newRow("window font twice as tall") << TFont{"DejaVu Sans", -23, clWindowText, {}};
    }
    void opensAtItsPlaceAndOuterSizeWithItsTitle()
    {
        QFETCH(TFont, font);
        TwoControlForm form(font);
        form.SetCaption("Form1");
        QVERIFY(Shown(form));
        QTRY_COMPARE(form.frameGeometry(), QRect(20, 30, 400, 300));
        QCOMPARE(form.windowTitle(), "Form1");
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    }

    void boundsSetOnceFramedAreTheOuterOnes()
    {
        TwoControlForm form({});
        QVERIFY(Shown(form));
        QTRY_COMPARE(form.frameGeometry(), QRect(20, 30, 400, 300));
        form.SetBounds(50, 60, 500, 350);
        QTRY_COMPARE(form.frameGeometry(), QRect(50, 60, 500, 350));
        // Also set while the window is hidden, to be shown again.
        form.hide();
        form.SetBounds(40, 50, 450, 320);
        QVERIFY(Shown(form));
        QTRY_COMPARE(form.frameGeometry(), QRect(40, 50, 450, 320));
    }

    // On a busy machine the program may hear of both only after the frame is there.
    void aWindowMovedAndThenFramedBeforeItHearsOfEitherStaysWhereItWasMoved()
    {
        if (QGuiApplication::platformName() != "xcb" ||
            !qEnvironmentVariableIsEmpty("RUN_ON_XVFB_WM"))
            QSKIP(
                "the frame comes from a stand-in for a window manager, on an X server without one");
        TwoControlForm form({});
        form.show();
        const RepaintOnNativeMove repaint(form);
        const unsigned long window = form.winId();
        MoveWindow(window, {100, 50});
        const LateFrame frame(window, 4, 24);
        QTRY_COMPARE(form.frameGeometry(), QRect(96, 26, 408, 328));
        QTRY_VERIFY(form.isActiveWindow());
        QCOMPARE(form.geometry(), QRect(100, 50, 400, 300));
        QCOMPARE(ClientGeometry(window), QRect(100, 50, 400, 300));
    }

    // A window manager frames a window as it maps it; where none does, the watch for a frame
    // that will not come ends.
    void theWatchForAFrameEndsOnceFramedOrSoonAfterShowing()
    {
        TwoControlForm form({});
        QVERIFY(Shown(form));
        QTRY_VERIFY_WITH_TIMEOUT(!form.findChild<QObject *>(FrameWatch::Name),
                                 FrameWatch::Deadline.count() + 5000);
    }

    // Nothing may follow the exposure: no move, resize, activation or paint.
    void theWatchForAFrameEndsSoonAfterShowingWhateverFollows()
    {
        QWidget window;
        new FrameWatch(window, [](QMargins) {});
        struct : QObject
        {
            bool eventFilter(QObject *, QEvent *event) override
            {
                const QList<QEvent::Type> swallowed{QEvent::Move, QEvent::Resize,
                                                    QEvent::WindowActivate, QEvent::UpdateRequest};
                return swallowed.contains(event->type());
            }
        } nothingFollows;
        window.installEventFilter(&nothingFollows);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<QObject *>(FrameWatch::Name),
                                 FrameWatch::Deadline.count() + 5000);
    }

    void scrollBarsAppearExactlyWhenTheControlsDoNotFit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("room to spare") << QSize(400, 300) << false << false;
        QTest::newRow("just fits") << QSize(350, 260) << false << false;
        QTest::newRow("one pixel short across") << QSize(349, 300) << true << false;
        QTest::newRow("one pixel short down") << QSize(400, 259) << false << true;
        QTest::newRow("tiny") << QSize(1, 1) << true << true;
    }
    void scrollBarsAppearExactlyWhenTheControlsDoNotFit()
    {
        QFETCH(QSize, size);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        TwoControlForm form({});
        QVERIFY(Shown(form));
        form.resize(size);
        QTRY_COMPARE(form.horizontalScrollBar()->isVisible(), horizontal);
        QTRY_COMPARE(form.verticalScrollBar()->isVisible(), vertical);
        QCOMPARE(form.windowFont->geometry(), QRect(300, 200, 50, 60));
        QCOMPARE(form.ownFont->geometry(), QRect(10, 20, 30, 40));
    }

    void onlyShownControlsCountForTheScrollBars()
    {
        TwoControlForm form({});
        QVERIFY(Shown(form));
        form.resize(349, 300);
        QTRY_VERIFY(form.horizontalScrollBar()->isVisible());
        form.windowFont->SetVisible(false);
        QTRY_VERIFY(!form.horizontalScrollBar()->isVisible());
        form.windowFont->SetVisible(true);
        QTRY_VERIFY(form.horizontalScrollBar()->isVisible());
    }

    // Two fingers drawn across a window too small for its controls scroll it, as a scroll
    // area is panned.
    void aPanWithTwoFingersScrollsTheControls()
    {
#if !QT_CONFIG(gestures)
        QSKIP("the toolkit is built without gestures");
#endif
        TwoControlForm form({});
        form.SetBounds(20, 30, 200, 150);
        QVERIFY(Shown(form));
        QTRY_VERIFY(form.verticalScrollBar()->isVisible());
        const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
        QWidget *surface = form.viewport();
        // Drawn again where a window manager still had the window on the move as the first
        // touch came, which the toolkit then finds no window for: a few times at the most.
        for (int pan = 0; pan < 5 && form.verticalScrollBar()->value() == 0; ++pan) {
            QTest::touchEvent(surface, screen.get()).press(0, {100, 100}).press(1, {120, 100});
            for (int step = 1; step <= 5; ++step)
                QTest::touchEvent(surface, screen.get())
                    .move(0, {100, 100 - 10 * step})
                    .move(1, {120, 100 - 10 * step});
            QTest::touchEvent(surface, screen.get()).release(0, {100, 50}).release(1, {120, 50});
            QTest::qWait(200);
        }
        QTRY_VERIFY(form.verticalScrollBar()->value() > 0);
    }
};

QTEST_MAIN(TestTForm)
#include "tst_TForm.moc"
