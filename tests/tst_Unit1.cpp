// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheme.h"
#include "Unit1.h"
#include "message_answer.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QScrollBar>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <optional>

// A picture of the window's client area, read at the layout's coordinates whatever the
// screen's pixel density.
struct Shot
{
    // Carries the pixel ratio it was taken at, which the readers below need to turn layout
    // coordinates into screen pixels.
    QImage image;
    QColor pixelColor(int x, int y) const
    {
        // At a ratio of 1.5, layout pixel 88 is read at screen pixel 132.
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(qRound(x * ratio), qRound(y * ratio));
    }
    // Every colour of the screen pixels that make up one pixel of the layout.
    QSet<QRgb> pixelColors(int x, int y) const
    {
        const qreal ratio = image.devicePixelRatio();
        QSet<QRgb> colors;
        // Each layout pixel ends where the next one begins, so none is counted twice or left out.
        // At a ratio of 1.5, pixel 88 covers screen pixels 132 and 133, and pixel 89 starts at
        // 134.
        for (int dy = qRound(y * ratio); dy < qRound((y + 1) * ratio); ++dy)
            for (int dx = qRound(x * ratio); dx < qRound((x + 1) * ratio); ++dx)
                colors.insert(image.pixel(dx, dy));
        return colors;
    }
};

// Drives the real window with mouse and key events and checks captions, geometry, focus and
// painted pixels. Each test gets a window of its own, made by init() and destroyed by cleanup(),
// so no test depends on the moves of another.
class TestUnit1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Rows 1 to 3, columns 1 to 3, main diagonal, rising diagonal: Panel10 comes before Panel9.
    // The expected lists below rely on this order.
    QList<QString> sums() const
    {
        QList<QString> texts;
        for (TPanel *panel : {form->Panel1, form->Panel2, form->Panel3, form->Panel4, form->Panel5,
                              form->Panel6, form->Panel10, form->Panel9})
            texts << panel->Caption();
        return texts;
    }
    // The texts, once made by being shown.
    TMemo *help() const { return form->Memo1->Built(); }
    // Null until the hint has been shown once, so a test must click BitBtn2 before it uses this,
    // as it must click BitBtn1 before help().
    TMemo *hint() const { return form->Memo2->Built(); }

    // Captions row by row, so index 4 is the centre.
    QList<QString> cells() const
    {
        QList<QString> texts;
        for (TButton *cell : form->CellButtons())
            texts << cell->Caption();
        return texts;
    }
    QList<bool> markers() const
    {
        QList<bool> shown;
        for (TShape *marker : form->Markers())
            shown << marker->Visible();
        return shown;
    }
    // Takes the number from 1 to 9. The number buttons are Button10 to Button18, so Button14 below
    // is the number 5.
    TButton *numberButton(int n) const { return form->NumberButtons().at(n - 1); }
    // Grabs the surface that holds the controls, so coordinates in a picture match the controls'
    // geometry.
    Shot shot() const { return {form->Client()->grab().toImage()}; }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        // Many tests send keys to the focus widget, which is null while no window of the
        // application is active.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        // The cells are 57 wide but stand 56 apart, so neighbours share a one-pixel edge: the last
        // one starts at 96 + 2 * 56 = 208.
        QTest::newRow("top left cell") << "Button1" << QRect(96, 110, 57, 57);
        QTest::newRow("bottom right cell") << "Button9" << QRect(208, 222, 57, 57);
        QTest::newRow("number 1") << "Button10" << QRect(104, 304, 41, 33);
        QTest::newRow("number 9") << "Button18" << QRect(216, 400, 41, 33);
        // A marker reaches 8 pixels beyond its number button on each side: 104 - 8 = 96, 304 - 8 =
        // 296, and 41 + 16 = 57 wide.
        QTest::newRow("marker 1") << "Shape1" << QRect(96, 296, 57, 49);
        QTest::newRow("marker 9") << "Shape9" << QRect(208, 392, 57, 49);
        QTest::newRow("row 3 sum") << "Panel3" << QRect(280, 222, 57, 57);
        QTest::newRow("column 1 sum") << "Panel4" << QRect(96, 40, 57, 49);
        QTest::newRow("rising diagonal sum") << "Panel9" << QRect(280, 40, 57, 49);
        QTest::newRow("main diagonal sum") << "Panel10" << QRect(40, 40, 49, 49);
        QTest::newRow("help text") << "Memo1" << QRect(360, 160, 313, 313);
        QTest::newRow("hint text") << "Memo2" << QRect(360, 104, 313, 57);
        QTest::newRow("help button") << "BitBtn1" << QRect(360, 40, 313, 25);
        QTest::newRow("grid frame") << "Bevel1" << QRect(88, 104, 185, 185);
    }
    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        // Both texts must have been shown before the table is filled, as their entries would be
        // null otherwise.
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        const std::map<QString, QWidget *> controls{
            {"Button1", form->Button1},   {"Button9", form->Button9}, {"Button10", form->Button10},
            {"Button18", form->Button18}, {"Shape1", form->Shape1},   {"Shape9", form->Shape9},
            {"Panel3", form->Panel3},     {"Panel4", form->Panel4},   {"Panel9", form->Panel9},
            {"Panel10", form->Panel10},   {"Memo1", help()},          {"Memo2", hint()},
            {"BitBtn1", form->BitBtn1},   {"Bevel1", form->Bevel1}};
        QCOMPARE(controls.at(name)->geometry(), bounds);
    }

    void firstSightIsAnEmptyBoard()
    {
        QCOMPARE(form->windowTitle(), "Form1");
        QCOMPARE(form->frameGeometry(), QRect(216, 110, 696, 519));
        // Eight null strings, which compare equal to empty captions.
        QCOMPARE(sums(), QList<QString>(8));
        QCOMPARE(cells(), QList<QString>(9));
        QCOMPARE(markers(), QList<bool>(9, false));
        QVERIFY(!form->Memo1->Visible());
        QVERIFY(!form->Memo2->Visible());
        // Nothing of the texts is built before they are first shown.
        QVERIFY(!help());
        QVERIFY(!hint());
        QCOMPARE(form->PendingNumber(), "");
        QCOMPARE(form->Label1->Caption(), "COSTRUISCI UN QUADRATO MAGICO!");
        QCOMPARE(form->Label1->geometry().topLeft(), QPoint(152, 8));
        QCOMPARE(form->BitBtn1->Caption(), "AIUTO");
        QCOMPARE(form->BitBtn2->Caption(), "SUGGERIMENTO");
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(numberButton(n)->Caption(), QString::number(n));
        // The focus starts on the help button; the tests of Tab and of Enter after the start build
        // on this.
        QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
    }

    void textsReadExactlyAndTheHelpFitsItsBox()
    {
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        // The spaces before the line breaks belong to the text and are compared too.
        QCOMPARE(help()->Text(), "Disponi i numeri dentro il quadrato \n"
                                 "cliccando dapprima sul numero e \n"
                                 "poi su una casella del quadrato. Per \n"
                                 "cancellare un numero dal quadrato clicca \n"
                                 "su di esso .I numeri devono essere \n"
                                 "disposti in modo che la somma lungo \n"
                                 "ciascuna riga, ciascuna colonna \n"
                                 "e ciascuna diagonale sia pari a 15. \n"
                                 "A lato di ciascuna riga, colonna o diagonale \n"
                                 "ti verrà indicata la somma dei numeri \n"
                                 "che hai scelto fino a quel momento. \n"
                                 "Se la scelta non è corretta \n"
                                 "prova con altri fino a che non avrai \n"
                                 "costruito il tuo \n"
                                 "primo QUADRATO MAGICO!");
        QCOMPARE(hint()->Text(), "METTI IL 5 AL \nCENTRO !!!");
        QVERIFY(form->Memo1->Visible());
        // Without a scroll bar, every wrapped line must lie inside the box.
        QTextCursor end(help()->document());
        // Moves a cursor of the test's own, so the memo neither scrolls nor changes its own
        // cursor.
        end.movePosition(QTextCursor::End);
        const QRect lastLine = help()->cursorRect(end);
        // The cursor's place is measured from the top of what is visible. In a scrolled box the
        // last line could lie inside while the first ones were cut off, so the box has to stand at
        // its top.
        QCOMPARE(help()->verticalScrollBar()->value(), 0);
        QVERIFY2(lastLine.bottom() < help()->viewport()->height(),
                 qPrintable(QString("help text ends at %1 in a box %2 high")
                                .arg(lastLine.bottom())
                                .arg(help()->viewport()->height())));
    }

    void theRoadOfOneMove()
    {
        // Button14 is the number 5 and Button5 is the centre cell.
        QTest::mouseClick(form->Button14, Qt::LeftButton);
        QCOMPARE(form->PendingNumber(), "5");
        QVERIFY(form->Shape5->Visible());
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Button5->Caption(), "5");
        QCOMPARE(form->PendingNumber(), "");
        // The centre lies on row 2, column 2 and both diagonals, so four sums show 5 and the
        // others stay empty.
        QCOMPARE(sums(), (QList<QString>{"", "5", "", "", "5", "", "5", "5"}));

        QTest::mouseClick(form->Button17, Qt::LeftButton);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // The 8 in the top left corner counts in row 1, column 1 and the main diagonal, where 8 +
        // 5 = 13. The rising diagonal does not pass there and keeps its 5.
        QCOMPARE(sums(), (QList<QString>{"8", "5", "", "8", "5", "", "13", "5"}));
        // With nothing pending, a click on a filled cell empties it and puts out its number's
        // marker.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->Button1->Caption(), "");
        QVERIFY(!form->Shape8->Visible());
        // Row 1 and column 1 fall to "0" and not to empty, and the main diagonal goes back from 13
        // to 5.
        QCOMPARE(sums(), (QList<QString>{"0", "5", "", "0", "5", "", "5", "5"}));
    }

    void magicSquareByKeyboardShowsFifteenEverywhere()
    {
        // Row by row, so index k is also the index of the cell that takes the number.
        const int square[9] = {2, 7, 6, 9, 5, 1, 4, 3, 8};
        for (int k = 0; k < 9; ++k) {
            numberButton(square[k])->setFocus();
            // Numbers are pressed with Space and cells with Return, so one game covers both keys.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            form->CellButtons()[k]->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(sums(), QList<QString>(8, "15"));
        QCOMPARE(markers(), QList<bool>(9, true));
    }

    void refusedPickShowsTheMessageAndThePickGoesOn()
    {
        QTest::mouseClick(form->Button14, Qt::LeftButton);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        // Picks the 3, which has to outlast the refusal of the 5.
        QTest::mouseClick(form->Button12, Qt::LeftButton);
        // Comes after the pick of 3, since that pick would have hidden the hint. Only the refused
        // pick is left to hide it.
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        {
            // Made before the click, because the click does not return while the modal box is
            // open. The answer's timer fires in the box's own event loop and closes it from there.
            MessageAnswer answer([](TMessageForm &box) { QTest::keyClick(&box, Qt::Key_Escape); });
            QTest::mouseClick(form->Button14, Qt::LeftButton);
            QVERIFY2(answer.Closed(), "the message box did not close on Esc");
            QCOMPARE(answer.Text(), "Valore già inserito, scegliene un altro!!!");
        }
        // The refusal took nothing away: the 3 is still pending and goes into the next cell
        // clicked.
        QCOMPARE(form->PendingNumber(), "3");
        QVERIFY(!form->Memo2->Visible());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->Button1->Caption(), "3");
    }

    // Typed on the main row or the keypad, wherever the focus is but in a text being edited.
    void aTypedDigitPicksItsNumberAndLeavesTheFocus_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<Qt::KeyboardModifiers>("keypad");
        // Nine digits, each from the main row and from the keypad, give 18 rows.
        for (int digit = 1; digit <= 9; ++digit) {
            QTest::addRow("%d", digit) << digit << Qt::KeyboardModifiers();
            QTest::addRow("%d on the keypad", digit)
                << digit << Qt::KeyboardModifiers(Qt::KeypadModifier);
        }
    }
    void aTypedDigitPicksItsNumberAndLeavesTheFocus()
    {
        QFETCH(int, digit);
        QFETCH(Qt::KeyboardModifiers, keypad);
        const auto type = [&] {
            // Looks up the focus at each call, so the same lambda types first on a cell and later
            // into the help text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + digit), keypad);
        };
        // Shows the hint so that the typed pick has something to hide, as a pick by mouse does.
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        form->Button9->setFocus(Qt::TabFocusReason);
        type();
        QCOMPARE(form->PendingNumber(), std::to_string(digit));
        QList<bool> expected(9, false);
        // Only the typed digit's marker may light up.
        expected[digit - 1] = true;
        QCOMPARE(markers(), expected);
        QVERIFY(!form->Memo2->Visible());
        QCOMPARE(QApplication::focusWidget(), form->Button9);
        // Placed, then typed again: refused as the button refuses it.
        QTest::keyClick(form->Button9, Qt::Key_Space);
        QCOMPARE(form->Button9->Caption(), QString::number(digit));
        {
            // The box opens inside type(), so its answer has to be waiting beforehand.
            MessageAnswer answer([](TMessageForm &box) { QTest::keyClick(&box, Qt::Key_Return); });
            type();
            QVERIFY2(answer.Closed(), "the message box did not close on Enter");
            QCOMPARE(answer.Text(), "Valore già inserito, scegliene un altro!!!");
        }
        QCOMPARE(form->PendingNumber(), "");
        // The focus comes back only once the window is active again after the box has closed,
        // which may take a few turns of the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), form->Button9);
        // In the help text, the digit is text.
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        help()->setFocus(Qt::MouseFocusReason);
        // At the start of the text, a typed 5 turns "Disponi" into "5Disponi".
        help()->moveCursor(QTextCursor::Start);
        type();
        QVERIFY(help()->Text().startsWith(QString::number(digit) + "Disponi"));
        QCOMPARE(form->PendingNumber(), "");
        // A pick would have hidden the help, so its being visible also shows that the digit was
        // not taken as one.
        QVERIFY(form->Memo1->Visible());
    }

    // The key's repeats while it is held down are not presses.
    void aDigitHeldDownPicksItsNumberOnce()
    {
        form->Button9->setFocus(Qt::TabFocusReason);
        // QTest::keyClick has no way to mark a press as a repeat, so the event is sent through
        // Qt's own function, which takes that flag.
        qt_sendShortcutOverrideEvent(form->Button9, 0, Qt::Key_5, Qt::NoModifier, "5",
                                     /* repeated */ true);
        QCOMPARE(form->PendingNumber(), "");
        // The same key without the flag does pick, so the empty result above is due to the repeat
        // and not to a key that went nowhere.
        QTest::keyClick(form->Button9, Qt::Key_5);
        QCOMPARE(form->PendingNumber(), "5");
    }

    void aPickedNumberIsFramedByAnEightPixelRedBand()
    {
        const auto pixel = [this](int x, int y) { return shot().pixelColor(x, y); };
        // Taken before the pick, at a point where the band of number 5 will be, to show that the
        // red comes from the pick.
        const QColor background = pixel(155, 360);
        QVERIFY(background != QColor(Qt::red));
        QTest::mouseClick(form->Button14, Qt::LeftButton); // number 5 at 160, 352
        const Shot image = shot();
        // Marker 5 spans 152 to 208 across and 344 to 392 down; its outermost pixel on each side
        // is black.
        QCOMPARE(image.pixelColor(152, 360), QColor(Qt::black));
        QCOMPARE(image.pixelColor(208, 360), QColor(Qt::black));
        QCOMPARE(image.pixelColor(170, 344), QColor(Qt::black));
        QCOMPARE(image.pixelColor(170, 392), QColor(Qt::black));
        // Seven red pixels after the black one make up the eight, and the button begins at 160.
        for (int x = 153; x <= 159; ++x)
            QCOMPARE(image.pixelColor(x, 360), QColor(Qt::red));
        for (int y = 345; y <= 351; ++y)
            QCOMPARE(image.pixelColor(170, y), QColor(Qt::red));
        QVERIFY(image.pixelColor(160, 360) != QColor(Qt::red));
        QCOMPARE(image.pixelColor(155, 400), background); // between markers 5 and 8
    }

    void sumDisplaysAreFilledWithTheirOwnColour()
    {
        const Shot image = shot();
        // On an empty board the displays have no captions, so these points show the bare fill: row
        // 1 and column 1 first, then the rising and the main diagonal.
        QCOMPARE(image.pixelColor(300, 130), QColor(Qt::cyan));
        QCOMPARE(image.pixelColor(120, 60), QColor(Qt::cyan));
        QCOMPARE(image.pixelColor(300, 60), QColor(Qt::white));
        QCOMPARE(image.pixelColor(60, 60), QColor(Qt::white));
    }

    // The window in its info background, the cells and number buttons as the system's own push
    // buttons, the hint button's face in the button face colour: as the system gives them now.
    void windowAndButtonsWearTheSystemsColours()
    {
        const Shot image = shot();
        QCOMPARE(image.pixelColor(10, 300), Scheme::Current(clInfoBk));
        QCOMPARE(image.pixelColor(400, 480), Scheme::Current(clInfoBk));
        // Across the last cell, which no neighbour covers, through its middle; across the number
        // 9 above its digit, and down beside it.
        const qreal ratio = form->devicePixelRatio();
        // A push button drawn apart at the same size and pixel ratio serves as the model, so no
        // colour of any theme is written down here.
        const Shot cell{SystemPushButton(form->Button9->size(), ratio)};
        for (int x = 0; x < 57; ++x) {
            // The cell's corner is at 208, 222, and 28 is the middle of its 57 pixels: one line
            // runs across and one down.
            QCOMPARE(image.pixelColor(208 + x, 222 + 28), cell.pixelColor(x, 28));
            QCOMPARE(image.pixelColor(208 + 28, 222 + x), cell.pixelColor(28, x));
        }
        const Shot number{SystemPushButton(form->Button18->size(), ratio)};
        for (int x = 0; x < 41; ++x)
            QCOMPARE(image.pixelColor(216 + x, 400 + 4), number.pixelColor(x, 4));
        for (int y = 0; y < 33; ++y)
            QCOMPARE(image.pixelColor(216 + 6, 400 + y), number.pixelColor(6, y));
        QCOMPARE(image.pixelColor(370, 84), Scheme::Current(clBtnFace)); // SUGGERIMENTO
        // In every scheme and mode its caption stands out from that face.
        const auto luminance = [](const QColor &c) {
            // Weighs the channels by how bright they look to the eye; black gives 0 and white
            // gives 1.
            return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
        };
        double contrast = 0;
        for (int y = 76; y < 93; ++y)
            for (int x = 480; x < 560; ++x)
                contrast = qMax(contrast, qAbs(luminance(image.pixelColor(x, y)) -
                                               luminance(Scheme::Current(clBtnFace))));
        // A black caption on a white face would reach 1, and an area without any letters would
        // stay near 0.
        QVERIFY2(contrast > 0.5, qPrintable(QString("caption contrast %1").arg(contrast)));
    }

    // What a run under a given system asks for, where it asks: that the tests above saw the
    // system that run stands for, not a default one.
    void runsOnTheSystemItWasAskedFor()
    {
        // An unset variable reads as an empty text, and each check below is left out when its
        // variable is empty.
        const auto expected = [](const char *name) { return qEnvironmentVariable(name); };
        if (expected("EXPECTED_WINDOWS").isEmpty() && expected("EXPECTED_COLOR_SCHEME").isEmpty() &&
            expected("EXPECTED_BUTTON_FACE").isEmpty())
            QSKIP("this run asks for no particular system");
        if (!expected("EXPECTED_WINDOWS").isEmpty())
            QCOMPARE(QOperatingSystemVersion::current() >= QOperatingSystemVersion::Windows11,
                     expected("EXPECTED_WINDOWS") == "11");
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0) // before, the toolkit knew of no colour schemes
        if (!expected("EXPECTED_COLOR_SCHEME").isEmpty())
            QCOMPARE(QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark,
                     expected("EXPECTED_COLOR_SCHEME") == "dark");
#endif
        if (!expected("EXPECTED_BUTTON_FACE").isEmpty())
            QCOMPARE(SystemPushButton(form->Button9->size(), 1).pixelColor(28, 28),
                     QColor(expected("EXPECTED_BUTTON_FACE")));
    }

    // A one-pixel edge covers its pixel of the layout whole at any pixel density, and nothing
    // of its neighbours.
    void edgesCoverTheirWholePixel()
    {
        const Shot image = shot();
        // Compared as a set with one member, so a single blended screen pixel inside the layout
        // pixel is enough to fail.
        const QRgb shadow = Scheme::Current(clBtnShadow).rgb();
        const QRgb white = QColor(Qt::white).rgb();
        // The main diagonal's sum, white, at 40, 40, 49 x 49: its right and bottom edges.
        QCOMPARE(image.pixelColors(88, 60), QSet<QRgb>{shadow});
        // The panel's last column is 40 + 49 - 1 = 88, so 87 must already be pure fill; the rows
        // below follow the same sum.
        QCOMPARE(image.pixelColors(87, 60), QSet<QRgb>{white});
        QCOMPARE(image.pixelColors(60, 88), QSet<QRgb>{shadow});
        QCOMPARE(image.pixelColors(60, 87), QSet<QRgb>{white});
        // The grid's frame at 88, 104: its dark outer line, then its light one.
        QCOMPARE(image.pixelColors(88, 200), QSet<QRgb>{shadow});
        QCOMPARE(image.pixelColors(89, 200), QSet<QRgb>{Scheme::Current(clBtnHighlight).rgb()});
    }

    void hintCoversTheTopRowOfTheHelp()
    {
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        const auto inside = [this](QWidget *memo, int x, int y) {
            // childAt gives the innermost widget, which inside a memo may be its viewport, so a
            // hit on any descendant counts as the memo.
            QWidget *hit = form->Client()->childAt(x, y);
            return hit == memo || memo->isAncestorOf(hit);
        };
        // The hint covers rows 104 to 160 and the help starts at 160, so they share exactly one
        // row, and there the hint must win.
        QVERIFY(inside(hint(), 400, 160));
        QVERIFY(inside(help(), 400, 161));
        const Shot both = shot();
        // The same point is photographed without the hint: a different colour shows that the hint
        // is also painted on top and not only hit first.
        form->Memo2->SetVisible(false);
        const Shot helpAlone = shot();
        QVERIFY(both.pixelColor(400, 160) != helpAlone.pixelColor(400, 160));
    }

    // Made when first shown, in either order, each text stands where it would had it been made
    // at start: in the stacking, in what a screen reader lists and in the tab order.
    void textsFirstShownTakeTheirPlaceInTheWindow_data()
    {
        QTest::addColumn<bool>("helpFirst");
        QTest::newRow("help first") << true;
        QTest::newRow("hint first") << false;
    }
    void textsFirstShownTakeTheirPlaceInTheWindow()
    {
        QFETCH(bool, helpFirst);
        QTest::mouseClick(helpFirst ? form->BitBtn1 : form->BitBtn2, Qt::LeftButton);
        QTest::mouseClick(helpFirst ? form->BitBtn2 : form->BitBtn1, Qt::LeftButton);

        // The full expected order, written out once and compared with three lists. The help comes
        // right after its button, before the cells, and the hint comes last.
        QList<QWidget *> made{form->Label1};
        for (TShape *marker : form->Markers())
            made << marker;
        made << form->Bevel1 << form->BitBtn1 << help();
        for (TButton *cell : form->CellButtons())
            made << cell;
        made << form->Panel1 << form->Panel2 << form->Panel3 << form->Panel4 << form->Panel5
             << form->Panel6;
        for (TButton *number : form->NumberButtons())
            made << number;
        made << form->Panel9 << form->Panel10 << form->BitBtn2 << hint();

        QWidget *surface = form->Client();
        // Qt keeps a widget's children in stacking order, the lowest first, so this list shows
        // what lies above what.
        QCOMPARE(surface->findChildren<QWidget *>(Qt::FindDirectChildrenOnly), made);
        QList<QWidget *> listed;
        QAccessibleInterface *client = QAccessible::queryAccessibleInterface(surface);
        for (int i = 0; i < client->childCount(); ++i)
            listed << qobject_cast<QWidget *>(client->child(i)->object());
        QCOMPARE(listed, made);
        QList<QWidget *> chain;
        // The chain is a ring through the whole window and comes back to the form. It may also
        // pass inner widgets such as scroll bars, so only direct children of the surface are kept.
        for (QWidget *w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain())
            if (w->parentWidget() == surface)
                chain << w;
        QCOMPARE(chain, made);
    }

    void tabVisitsTheVisibleTabStopsInOrder()
    {
        QList<QWidget *> expected{form->BitBtn1};
        for (TButton *cell : form->CellButtons())
            expected << cell;
        for (TButton *number : form->NumberButtons())
            expected << number;
        expected << form->BitBtn2;

        // Starts with the widget that has the focus before the first Tab, so the list ends up one
        // longer than the number of key presses.
        QList<QWidget *> visited{QApplication::focusWidget()};
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        // After 20 presses the focus has come round to the help button again. The two texts are
        // not shown yet, so Tab must not stop at them.
        QCOMPARE(visited, expected + QList<QWidget *>{form->BitBtn1});

        // The focus is on the help button, so Return shows the help, which then becomes the next
        // stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // help
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), help());
        // The first step back leaves the text for the help button, the second goes round the start
        // to the hint button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->BitBtn2);
    }

    // For each of the nine cells, and for each of the nine number buttons, the control that
    // Up, Down, Left and Right lead to, counted row by row from 1.
    void arrowsWalkTheGridAndTheNumberPadAndClickNothing_data()
    {
        QTest::addColumn<bool>("inTheGrid");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // The columns are Up, Down, Left and Right. An arrow at the border leads nowhere instead
        // of wrapping: from 3, Right stays at 3, and from 4, Left stays at 4 and does not go to 3.
        const int neighbours[9][4] = {{1, 4, 1, 2}, {2, 5, 1, 3}, {3, 6, 2, 3},
                                      {1, 7, 4, 5}, {2, 8, 4, 6}, {3, 9, 5, 6},
                                      {4, 7, 7, 8}, {5, 8, 7, 9}, {6, 9, 8, 9}};
        const std::pair<int, const char *> keys[4] = {{Qt::Key_Up, "Up"},
                                                      {Qt::Key_Down, "Down"},
                                                      {Qt::Key_Left, "Left"},
                                                      {Qt::Key_Right, "Right"}};
        // Two groups, nine starting points and four keys make 72 rows; both groups share the one
        // table because they are laid out alike.
        for (bool inTheGrid : {true, false})
            for (int from = 1; from <= 9; ++from)
                for (int k = 0; k < 4; ++k)
                    QTest::addRow("%s %d %s", inTheGrid ? "cell" : "number", from, keys[k].second)
                        << inTheGrid << from << keys[k].first << neighbours[from - 1][k];
    }
    void arrowsWalkTheGridAndTheNumberPadAndClickNothing()
    {
        QFETCH(bool, inTheGrid);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        const auto group = inTheGrid ? form->CellButtons() : form->NumberButtons();
        group.at(from - 1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), group.at(to - 1));
        // Moving the focus must not click: no cell filled, no marker lit and no number pending.
        QCOMPARE(cells(), QList<QString>(9));
        QCOMPARE(markers(), QList<bool>(9, false));
        QCOMPARE(form->PendingNumber(), "");
    }

    void arrowsElsewhereKeepTheirOwnMeaning()
    {
        // In the help text they move the text cursor.
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        help()->setFocus(Qt::MouseFocusReason);
        help()->moveCursor(QTextCursor::Start);
        // Right and Down are the arrows that would lead on to another control in the grid, so the
        // focus check below means something.
        QTest::keyClick(help(), Qt::Key_Right);
        QTest::keyClick(help(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), help());
        // Blocks count from 0, so 1 is the second line of the text.
        QCOMPARE(help()->textCursor().blockNumber(), 1);
        // Space still clicks where an arrow led.
        form->Button1->setFocus(Qt::TabFocusReason);
        // Down leads from Button1 to Button4, at row 2 and column 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Space clicked an empty cell with nothing picked, which fills nothing but refreshes row
        // 2, column 1 and both diagonals to "0".
        QCOMPARE(sums(), (QList<QString>{"", "0", "", "0", "", "", "0", "0"}));
    }

    void enterRightAfterStartShowsTheHelp()
    {
        // The keypad's Enter is a key of its own, apart from Return, and must press the focused
        // help button too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(form->Memo1->Visible());
    }

    void editedHelpSurvivesBeingHiddenAndShown()
    {
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        // Sent to the viewport, the part of a text box that receives the mouse.
        QTest::mouseClick(help()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        help()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(help(), "Ciao ");
        // Picks the number 2, and a pick hides the help.
        QTest::mouseClick(form->Button11, Qt::LeftButton);
        QVERIFY(!form->Memo1->Visible());
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        // The edit is still there, so showing the help again must not load the original text anew.
        QVERIFY(help()->Text().startsWith("Ciao Disponi"));
    }

    void aDarkSchemeIsFollowedAndTheSumsStayReadable()
    {
        // Puts a 5 in the centre so that row 2's sum has a caption to measure further down.
        QTest::mouseClick(form->Button14, Qt::LeftButton);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        // Held in an optional so that the test can end the dark scheme itself, before the form is
        // gone, and see the window change back.
        std::optional<Scheme> dark;
        dark.emplace(SchemeColours{{clInfoBk, QColor(0x30, 0x30, 0x20)},
                                   {clWindowText, QColor(0xee, 0xee, 0xee)},
                                   {clBtnHighlight, QColor(0x50, 0x50, 0x50)},
                                   {clBtnShadow, QColor(0x10, 0x10, 0x10)}});
        // The window takes the new colours from the event loop, so the picture for the checks is
        // taken only once the background has changed.
        QTRY_COMPARE(shot().pixelColor(10, 300), QColor(0x30, 0x30, 0x20));
        const Shot image = shot();
        // The picture is already taken, so the normal colours can return before the checks, and
        // the wait that follows shows that the way back works too.
        dark.reset();
        QTRY_COMPARE(shot().pixelColor(10, 300), Scheme::Current(clInfoBk));

        // The top left pixel of row 2's sum, whose raised edge is drawn in the highlight colour.
        QCOMPARE(image.pixelColor(280, 166), QColor(0x50, 0x50, 0x50)); // bevels follow
        QCOMPARE(image.pixelColor(88, 104), QColor(0x10, 0x10, 0x10));
        QCOMPARE(image.pixelColor(290, 176), QColor(Qt::cyan)); // fixed fills stay
        QCOMPARE(image.pixelColor(285, 45), QColor(Qt::white));
        QCOMPARE(image.pixelColor(400, 480), QColor(0x30, 0x30, 0x20));
        // The "5" of row 2's sum is drawn dark on its aqua fill.
        int darkest = 255;
        // Covers the inside of row 2's sum without its one-pixel edge, as the dark shadow there
        // would pass for a dark caption.
        for (int y = 167; y < 222; ++y)
            for (int x = 281; x < 336; ++x)
                darkest = qMin(darkest, image.pixelColor(x, y).lightness());
        // Aqua has a lightness of 127 and the scheme's own window text 238, so a value under 80
        // can only come from a caption drawn dark.
        QVERIFY2(darkest < 80, qPrintable(QString("lightest caption pixel %1").arg(darkest)));
        QCOMPARE(form->Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void everyControlTellsAScreenReaderWhatItIs()
    {
        const auto name = [](QWidget *control) {
            // Asks through the interface that a screen reader uses, so the test sees the name that
            // would be read out.
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        };
        QCOMPARE(name(form->Button2), "Casella riga 1, colonna 2");
        QCOMPARE(name(form->Button16), "Numero 7");
        QCOMPARE(name(form->Panel2), "Somma riga 2");
        QCOMPARE(name(form->Panel4), "Somma colonna 1");
        QCOMPARE(name(form->Panel10), "Somma diagonale principale");
        QCOMPARE(name(form->Panel9), "Somma diagonale secondaria");
        QCOMPARE(name(form->Shape3), "Numero 3 scelto");
        // The help has no widget to ask until it has been shown.
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QCOMPARE(name(help()), "Istruzioni");
        QCOMPARE(name(form->BitBtn2), "SUGGERIMENTO");
        QCOMPARE(name(form->Label1), "COSTRUISCI UN QUADRATO MAGICO!");
        // Button16 is the number 7 and Button2 the cell in row 1, column 2.
        QTest::mouseClick(form->Button16, Qt::LeftButton);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // The value joins the name once there is one. The rising diagonal does not pass this cell,
        // but the move refreshed it, so its name now ends in 0.
        QCOMPARE(name(form->Button2), "Casella riga 1, colonna 2: 7");
        QCOMPARE(name(form->Panel5), "Somma colonna 2: 7");
        QCOMPARE(name(form->Panel9), "Somma diagonale secondaria: 0");
    }

    void smallerWindowScrollsAndControlsStay()
    {
        form->resize(400, 300);
        QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
        QVERIFY(form->verticalScrollBar()->isVisible());
        // The geometry is relative to the surface that scrolls, so it stays the same while the
        // visible part shrinks.
        QCOMPARE(form->Button9->geometry(), QRect(208, 222, 57, 57));
        form->resize(696, 519);
        QTRY_VERIFY(!form->horizontalScrollBar()->isVisible());
        QVERIFY(!form->verticalScrollBar()->isVisible());
    }

    void theHelpTextBringsAScrollBarToAShortWindowAndTakesItAway()
    {
        // At this height all that is visible fits, as the lowest number buttons end at 400 + 33 =
        // 433. The help would end at 160 + 313 = 473 and does not.
        form->resize(696, 450);
        // The scroll bars are settled once the viewport has taken the new height.
        QTRY_COMPARE(form->viewport()->height(), 450);
        QVERIFY(!form->verticalScrollBar()->isVisible());
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QTRY_VERIFY(form->verticalScrollBar()->isVisible());
        // Picking the 1 hides the help. The marker it lights ends at 296 + 49 = 345 and so needs
        // no scroll bar of its own.
        QTest::mouseClick(form->Button10, Qt::LeftButton);
        QTRY_VERIFY(!form->verticalScrollBar()->isVisible());
    }
};

// Makes the QApplication that widgets, focus and key events need; all the tests share it.
QTEST_MAIN(TestUnit1)
#include "tst_Unit1.moc"
