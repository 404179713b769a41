// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scheme.h"
#include "TBevel.h"
#include "TBitBtn.h"
#include "TButton.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TShape.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <optional>

// System colours no scheme would choose, so every pixel names the colour it came from.
const SchemeColours TestColours = {
    {clInfoBk, QColor(0xf0, 0xe0, 0x10)},      {clWindow, QColor(0xfe, 0xfd, 0xfc)},
    {clWindowText, QColor(0x10, 0x20, 0x30)},  {clBtnFace, QColor(0xc1, 0xc2, 0xc3)},
    {clBtnShadow, QColor(0x71, 0x72, 0x73)},   {clBtnHighlight, QColor(0xfa, 0xfb, 0xf1)},
    {clWindowFrame, QColor(0x05, 0x06, 0x07)},
};
// The toolkit's window colour, which no system colour of the controls' stands for.
const QColor NoFill(0x40, 0x80, 0x40);

// The toolkit's palette as the test scheme reaches it.
QPalette TestPalette()
{
    // Starts from a default palette instead of the application's, so nothing of the desktop's own
    // colours is copied in. setColor without a group sets the active, inactive and disabled
    // colours alike, so a pixel does not depend on whether the window is active.
    QPalette palette;
    for (const auto &[color, value] : TestColours)
        palette.setColor(*SystemColorRole(color), value);
    // Set after the loop, so that this colour stands even if one of the scheme's colours maps to
    // the same role.
    palette.setColor(QPalette::Window, NoFill);
    return palette;
}

// Renders the widget afresh on each call, so a test can poll it until a repaint shows. The
// coordinates are those of the image, which match the widget's own where the screen has one device
// pixel to a unit.
QColor Pixel(QWidget &widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

// The box around every pixel that differs from the fill.
QRect ContentBox(const QImage &image, QRect area, QColor fill)
{
    // The null rectangle is the neutral start for uniting: if no pixel differs it is returned as
    // it is, and isEmpty() tells the caller so. Differing pixels at (3, 5) and (7, 6) give
    // QRect(3, 5, 5, 2). The comparison is exact, so a half-blended edge pixel of a letter counts
    // as content too.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != fill)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Most tests here render a control with grab() and compare single pixels with TestColours, so they
// hold only between init() and cleanup(), which put the test colours in place and take them away.
// The others check focus, keys, stacking and what assistive technology is told.
class TestControls : public QObject
{
    Q_OBJECT

    QPalette original;
    // Optional, because the scheme must begin and end with each test while the test object
    // outlives them all. Scheme cannot be copied or assigned, hence emplace() and reset().
    std::optional<Scheme> scheme;

private slots:
    void init()
    {
        // Kept before anything is changed, since cleanup() has nothing else to go back to.
        original = QApplication::palette();
        QApplication::setPalette(TestPalette());
        // Comes after the palette is set, so that where a scheme works through the toolkit's
        // palette it changes the test palette, which has NoFill in it.
        scheme.emplace(TestColours);
    }
    void cleanup()
    {
        // The reverse order of init(): the scheme ends first and the original palette goes in
        // last. The other way round, a scheme that works through the palette could write its
        // earlier colours over the original.
        scheme.reset();
        QApplication::setPalette(original);
    }

    void memoWritesInItsFontColourOnTheWindowColour()
    {
        TMemo memo(nullptr);
        memo.SetBounds(0, 0, 120, 60);
        // The text colour differs from the scheme's clWindowText, so a memo that wrote in the
        // system colour would yield no blue pixel.
        memo.SetFont({"MS Sans Serif", -16, clBlue, fsBold});
        memo.SetText("METTI IL 5");
        const QImage image = memo.grab().toImage();
        const QColor window = TestColours.at(clWindow);
        // A point to the right and well below the single line of text, so it shows the bare
        // background.
        QCOMPARE(image.pixelColor(100, 45), window);
        // Covers x from 2 to 117 and y from 2 to 26: it leaves out two pixels at the edges, where
        // a frame would count as text.
        const QRect text = ContentBox(image, QRect(2, 2, 116, 25), window);
        QVERIFY(!text.isEmpty());
        // Counts pure blue pixels alone. Smoothed letter edges are blends of blue and the window
        // colour, so the test asks for more than 20 exact ones and not for the whole text to be
        // blue.
        int blue = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                blue += image.pixelColor(x, y) == QColor(Qt::blue);
        QVERIFY2(blue > 20, "the text is not drawn in the font's blue");
    }

    void shapeIsAFilledRectangleWithAOnePixelOutline()
    {
        TShape shape(nullptr);
        shape.SetBounds(0, 0, 57, 49);
        shape.SetBrushColor(clRed);
        const QImage image = shape.grab().toImage();
        // At 57 by 49 the last column is 56 and the last row 48. The four corners and the middles
        // of the top and left edges must be outline.
        for (QPoint edge : {QPoint(0, 0), QPoint(56, 0), QPoint(0, 48), QPoint(56, 48),
                            QPoint(28, 0), QPoint(0, 24)})
            QCOMPARE(image.pixelColor(edge), QColor(Qt::black));
        // (1, 1) lies just inside the top and left edges and (55, 47) just inside the right and
        // bottom ones, so an outline two pixels thick on any side would fail here.
        for (QPoint inside : {QPoint(1, 1), QPoint(28, 24), QPoint(55, 47)})
            QCOMPARE(image.pixelColor(inside), QColor(Qt::red));
    }

    void bevelIsAnEtchedFrameWithTheDarkLineOnTop()
    {
        QWidget surface;
        surface.resize(200, 200);
        // The surface, not the bevel, is rendered, and its background is NoFill. What the bevel
        // leaves unpainted can so be told from what it paints.
        surface.setAutoFillBackground(true);
        auto *bevel = new TBevel(&surface);
        bevel->SetBounds(0, 0, 185, 185);
        const QImage image = surface.grab().toImage();
        const QColor dark = TestColours.at(clBtnShadow), light = TestColours.at(clBtnHighlight),
                     none = NoFill;
        // The frame is two rectangles one pixel apart: in a bevel of 185 by 185 the dark one runs
        // from 0 to 183 and the light one from 1 to 184, both ways.
        QCOMPARE(image.pixelColor(0, 0), dark);
        QCOMPARE(image.pixelColor(183, 0), dark);
        QCOMPARE(image.pixelColor(0, 183), dark);
        QCOMPARE(image.pixelColor(183, 183), dark); // where the two rectangles cross
        QCOMPARE(image.pixelColor(1, 1), light);
        QCOMPARE(image.pixelColor(184, 184), light);
        QCOMPARE(image.pixelColor(184, 100), light);
        // The light rectangle starts at row 1 and the dark one ends at column 183, so neither
        // reaches this corner. The middle of the bevel, checked next, is not filled either.
        QCOMPARE(image.pixelColor(184, 0), none);
        QCOMPARE(image.pixelColor(92, 92), none);
    }

    void panelIsRaisedFilledAndCentresItsCaption()
    {
        TPanel panel(nullptr);
        panel.SetBounds(0, 0, 57, 49);
        panel.SetColor(clAqua);
        panel.SetCaption("15");
        const QImage image = panel.grab().toImage();
        // Light falls from the top left: the left edge is light down to row 47, while the right
        // edge from row 1 and the bottom edge from column 1 are dark. The top right and bottom
        // left corners, where the two meet, are not checked.
        QCOMPARE(image.pixelColor(0, 0), TestColours.at(clBtnHighlight));
        QCOMPARE(image.pixelColor(0, 47), TestColours.at(clBtnHighlight));
        QCOMPARE(image.pixelColor(56, 48), TestColours.at(clBtnShadow));
        QCOMPARE(image.pixelColor(56, 1), TestColours.at(clBtnShadow));
        QCOMPARE(image.pixelColor(1, 48), TestColours.at(clBtnShadow));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::cyan));

        // The area is the panel without its one-pixel border, which would otherwise count as part
        // of the caption.
        const QRect text = ContentBox(image, QRect(1, 1, 55, 47), QColor(Qt::cyan));
        QVERIFY(!text.isEmpty());
        // For something centred in columns 0 to 56 the first and last columns add up to 56: a
        // caption from 20 to 36 does. One pixel of slack allows for an odd remainder. Down the
        // panel the sum is 48, with more slack, since the ink of digits need not lie in the middle
        // of the font's line height.
        QVERIFY2(qAbs(text.left() + text.right() - 56) <= 1, "not centred across");
        QVERIFY2(qAbs(text.top() + text.bottom() - 48) <= 3, "not centred down");
        QCOMPARE(panel.focusPolicy(), Qt::NoFocus);
    }

    void panelRepaintsWhenTheSchemeChanges()
    {
        QWidget window;
        auto *panel = new TPanel(&window);
        panel->SetBounds(0, 0, 20, 20);
        panel->SetColor(clWhite);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Laid over the scheme of init() with a single other colour. Being local, it ends before
        // cleanup() ends the outer one, so the two are undone in the right order.
        const Scheme dark({{clBtnHighlight, QColor(0x33, 0x22, 0x11)}});
        // Polled, because word of the change may reach the panel only through the event loop.
        QTRY_COMPARE(Pixel(*panel, 0, 0), QColor(0x33, 0x22, 0x11));
        // The fill is the panel's own white, no system colour, and must not change with the
        // scheme.
        QCOMPARE(Pixel(*panel, 5, 5), QColor(Qt::white));
    }

    void bitBtnCentresGlyphAndCaptionAsOneGroup()
    {
        TBitBtn button(nullptr);
        button.SetBounds(0, 0, 313, 25);
        button.SetCaption("AIUTO");
        // One bitmap holds two 16 by 16 pictures side by side. The blue pixel at column 31 belongs
        // to the second and would show if the whole bitmap were drawn.
        QImage bitmap(32, 16, QImage::Format_RGB32);
        bitmap.fill(QColor(128, 128, 0));
        bitmap.setPixelColor(31, 0, Qt::blue); // in the second picture: never shown
        // A single blue line in column 8 of the first picture, rows 2 to 13, is all of the glyph
        // that differs from its olive ground. It serves as the mark from which the glyph's place
        // is worked out.
        for (int y = 2; y < 14; ++y)
            bitmap.setPixelColor(8, y, Qt::blue);
        button.SetGlyph(bitmap, 2);
        QCOMPARE(button.Glyph().size(), QSize(16, 16));

        const QColor face = TestColours.at(clBtnFace);
        const QImage image = button.grab().toImage();
        // Columns 3 to 309 and rows 3 to 21, which keeps the button's border out of the box.
        const QRect content = ContentBox(image, QRect(3, 3, 307, 19), face);
        // The glyph's olive is transparent: the face shows through up to its one blue line,
        // and the caption starts 4 pixels after the 16-pixel glyph.
        QCOMPARE(image.pixelColor(content.left(), 10), QColor(Qt::blue));
        // The first differing column is the glyph's column 8, so the glyph itself begins 8 pixels
        // further left.
        const int glyphLeft = content.left() - 8;
        // The search begins one column after the blue line, so what it finds is the caption alone.
        const QRect caption =
            ContentBox(image, QRect(QPoint(content.left() + 1, 3), QPoint(309, 21)), face);
        QVERIFY(caption.left() >= glyphLeft + 16 + TBitBtn::Spacing);
        // Up to two pixels more are allowed, as a letter's ink may begin a little after the place
        // the text is drawn at.
        QVERIFY(caption.left() <= glyphLeft + 16 + TBitBtn::Spacing + 2);
        // The group runs from the glyph's left edge, transparent part included, to the caption's
        // last column. Centred in columns 0 to 312 the two add up to 312, as 120 and 192 would.
        QVERIFY2(qAbs(glyphLeft + caption.right() - 312) <= 2, "group not centred");
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixelColor(x, 12) != QColor(128, 128, 0));

        // Puts the button in its pressed look without a mouse or a click.
        button.setDown(true);
        const QImage pressed = button.grab().toImage();
        QCOMPARE(pressed.pixelColor(0, 0), TestColours.at(clBtnShadow));
        QCOMPARE(pressed.pixelColor(312, 24), TestColours.at(clBtnShadow));
        // Glyph and caption must move together by one pixel right and down, and keep their size: a
        // box that grew would mean that only one of them had moved.
        QCOMPARE(ContentBox(pressed, QRect(3, 3, 307, 19), face), content.translated(1, 1));
    }

    void focusedBitBtnHasAFrameAndADottedRectangle()
    {
        QWidget window;
        auto *button = new TBitBtn(&window);
        button->SetBounds(0, 0, 100, 25);
        window.show();
        // Waits for the window to be active and not merely exposed, because hasFocus() is true
        // only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QVERIFY(button->hasFocus());
        const QImage image = button->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), TestColours.at(clWindowFrame));
        QCOMPARE(image.pixelColor(99, 12), TestColours.at(clWindowFrame));
        // Row 4 from column 4 to 95 is 92 pixels. A line with every other pixel set has about 46
        // of them in the text colour, so the bounds of 20 and 70 rule out both a missing line and
        // a solid one.
        int dots = 0;
        for (int x = 4; x < 96; ++x)
            dots += image.pixelColor(x, 4) == TestColours.at(clWindowText);
        QVERIFY2(dots > 20 && dots < 70, "no dotted focus rectangle 4 pixels inside");
    }

    void focusedButtonClicksOnSpaceAndEnterButNotEsc_data()
    {
        // Keys and modifiers are carried as plain integers and cast back where the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 1;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 0;
    }
    void focusedButtonClicksOnSpaceAndEnterButNotEsc()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        QWidget window;
        auto *button = new TButton(&window);
        auto *bitBtn = new TBitBtn(&window);
        bitBtn->move(0, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The casts give the list one element type, as the two buttons are of different classes.
        for (QPushButton *target :
             {static_cast<QPushButton *>(button), static_cast<QPushButton *>(bitBtn)}) {
            // A new spy for each button, so the count starts from nothing. keyClick() sends both
            // press and release, which Space needs: a button clicks when Space is let go.
            QSignalSpy clicked(target, &QPushButton::clicked);
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(clicked.count(), clicks);
        }
    }

    void buttonLooksLikeAPlainPushButtonWithItsCaptionInTheFontColour_data()
    {
        QTest::addColumn<bool>("keyboardFocus");
        QTest::addColumn<bool>("down");
        QTest::newRow("at rest") << false << false;
        QTest::newRow("focused from the keyboard") << true << false;
        QTest::newRow("pressed") << true << true;
    }
    void buttonLooksLikeAPlainPushButtonWithItsCaptionInTheFontColour()
    {
        QFETCH(bool, keyboardFocus);
        QFETCH(bool, down);
        const TFont font{"MS Sans Serif", -19, clRed, fsBold};
        QWidget window;
        auto *button = new TButton(&window);
        // Both buttons are 57 by 57, so their images can be compared pixel by pixel.
        button->SetBounds(20, 20, 57, 57);
        button->SetFont(font);
        button->SetCaption("5");
        auto *plain = new QPushButton("5", &window);
        plain->setGeometry(100, 20, 57, 57);
        // Outside a dialog a push button is not auto-default unless told to be, and styles may
        // draw an auto-default button with focus as the default one.
        plain->setAutoDefault(true);
        plain->setFont(font.ToQFont());
        // Only the caption's colour is set here; the other roles still come from the application's
        // palette.
        QPalette red;
        red.setColor(QPalette::ButtonText, Qt::red);
        plain->setPalette(red);
        window.resize(200, 100);
        // Styles may draw the focus rectangle only once the window has been used from the
        // keyboard. The attribute stands for that, so that the rows do not depend on earlier key
        // presses.
        window.setAttribute(Qt::WA_KeyboardFocusChange, keyboardFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Takes the pointer away from both buttons, so that neither is drawn as hovered.
        QTest::mouseMove(&window, QPoint(5, 5));
        QImage looks[2];
        // The images are taken in turn, since just one widget can have the focus at a time.
        for (QPushButton *target : {static_cast<QPushButton *>(button), plain}) {
            if (keyboardFocus)
                target->setFocus(Qt::TabFocusReason);
            else
                target->clearFocus();
            target->setDown(down);
            // The comparison serves as the index: 0 for the TButton, 1 for the plain button.
            looks[target == plain] = target->grab().toImage();
        }
        QCOMPARE(looks[0], looks[1]);
        // Two buttons without a caption would look alike as well, so this makes sure that
        // something is drawn in the middle, against the face colour taken at (28, 10) above it.
        QCOMPARE(ContentBox(looks[0], QRect(20, 15, 17, 27), looks[0].pixelColor(28, 10)).isEmpty(),
                 false);
    }

    void memoBreaksLinesOnEnterAndLeavesOnTab()
    {
        QWidget window;
        auto *memo = new TMemo(&window);
        auto *next = new TButton(&window);
        memo->SetBounds(0, 0, 100, 60);
        memo->SetLines({"uno", "due"});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        memo->setFocus();
        // The caret is moved to the end first, so that Enter opens a third line there.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "tre");
        QCOMPARE(memo->Text(), "uno\ndue\ntre");
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        // The text is compared again, because Tab must move the focus without also leaving a tab
        // character behind.
        QCOMPARE(memo->Text(), "uno\ndue\ntre");
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    // Whether the text comes while the editor is hidden or shown, the player finds the caret on
    // its first character and nothing to undo.
    void memoOpensOnTheStartOfItsTextWithNothingToUndo_data()
    {
        QTest::addColumn<bool>("hiddenAtFirst");
        QTest::newRow("text given while hidden") << true;
        QTest::newRow("text given while shown") << false;
    }
    void memoOpensOnTheStartOfItsTextWithNothingToUndo()
    {
        QFETCH(bool, hiddenAtFirst);
        QWidget window;
        auto *memo = new TMemo(&window);
        memo->SetBounds(0, 0, 100, 60);
        // Called before the window is shown, so in the first row the memo is still hidden when its
        // text arrives.
        memo->SetVisible(!hiddenAtFirst);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        memo->SetLines({"uno", "due"});
        QCOMPARE(memo->Text(), "uno\ndue");
        memo->SetVisible(true);
        memo->setFocus();
        // Had the setting of the text been recorded as an edit, this would take it away again.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        // What is typed lands at the caret, so its coming out before "uno" shows that the caret
        // stood at the start.
        QTest::keyClicks(memo, "zero ");
        QCOMPARE(memo->Text(), "zero uno\ndue");
    }

    void labelSizesItselfToItsCaptionOnOneLine()
    {
        QWidget surface;
        auto *label = new TLabel(&surface);
        label->SetBounds(152, 8, 10, 10);
        label->SetFont({"MS Sans Serif", -19, clRed, {}});
        label->SetCaption("COSTRUISCI UN QUADRATO MAGICO!");
        // Measured with the label's own font, so the expected size follows whatever face the
        // machine gives for the name. The 10 by 10 size set above must give way, while the
        // position stays.
        const QFontMetrics metrics(label->font());
        QCOMPARE(label->geometry(),
                 QRect(152, 8, metrics.horizontalAdvance(label->Caption()), metrics.height()));
    }

    void windowlessControlsLieBeneathWindowedOnes()
    {
        QWidget surface;
        surface.resize(100, 100);
        auto *button = new TButton(&surface);
        button->SetBounds(10, 10, 40, 40);
        auto *shape = new TShape(&surface);
        shape->SetBounds(0, 0, 60, 60);
        auto *label = new TLabel(&surface);
        label->SetBounds(0, 0, 30, 30);
        auto *panel = new TPanel(&surface);
        panel->SetBounds(30, 30, 30, 30);
        // The shape and the label both cover this point and were made after the button, yet the
        // button must be on top: windowed controls come first, whatever the order of creation.
        QCOMPARE(surface.childAt(20, 20), button);
        QCOMPARE(surface.childAt(5, 5), label); // later windowless over earlier windowless
        QCOMPARE(surface.childAt(55, 55), panel);
        QCOMPARE(surface.childAt(35, 35), panel); // later windowed over earlier windowed
        QCOMPARE(surface.childAt(55, 5), shape);
    }

    void controlsReportTheirTextToAssistiveTechnology()
    {
        QWidget window;
        auto *panel = new TPanel(&window);
        panel->SetCaption("24");
        auto *button = new TButton(&window);
        button->SetCaption("7");
        auto *memo = new TMemo(&window);
        memo->SetText("aiuto");
        auto *label = new TLabel(&window);
        label->SetCaption("titolo");
        // Asks through the toolkit's accessibility interface, as a screen reader would, not
        // through the control's own methods.
        const auto text = [](QWidget *w, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(w)->text(t);
        };
        QCOMPARE(text(panel, QAccessible::Name), "24");
        QCOMPARE(text(button, QAccessible::Name), "7");
        QCOMPARE(text(memo, QAccessible::Value), "aiuto");
        QCOMPARE(text(label, QAccessible::Name), "titolo");
        panel->setAccessibleName("Somma riga 2");
        // With a name of its own, a control is announced as name, colon, caption, so that the
        // value is still heard; the caption alone becomes the description.
        QCOMPARE(text(panel, QAccessible::Name), "Somma riga 2: 24");
        QCOMPARE(text(panel, QAccessible::Description), "24");
        button->setAccessibleName("Numero 7");
        QCOMPARE(text(button, QAccessible::Name), "Numero 7: 7");
        // For a name that already contains the caption, as "Numero 7" does, this keeps it from
        // being said twice.
        button->SetNameSaysCaption(true);
        QCOMPARE(text(button, QAccessible::Name), "Numero 7");
        button->SetNameSaysCaption(false);
        // With an empty caption the name must stand alone, with no colon after it.
        button->SetCaption("");
        button->setAccessibleName("Casella riga 1, colonna 2");
        QCOMPARE(text(button, QAccessible::Name), "Casella riga 1, colonna 2");
        button->SetCaption("5");
        QCOMPARE(text(button, QAccessible::Name), "Casella riga 1, colonna 2: 5");
        QCOMPARE(text(button, QAccessible::Description), "5");
        // A number that its name happens to end with is heard too.
        button->SetCaption("2");
        // The caption is not dropped by comparing it with the end of the name; only
        // SetNameSaysCaption() decides that.
        QCOMPARE(text(button, QAccessible::Name), "Casella riga 1, colonna 2: 2");
        panel->SetCaption("2");
        QCOMPARE(text(panel, QAccessible::Name), "Somma riga 2: 2");

        QSignalSpy clicked(button, &QPushButton::clicked);
        auto *actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The action must return before the click happens, so nothing has been counted yet. The
        // click then comes once the event loop runs, which the next line lets it do.
        QCOMPARE(clicked.count(), 0); // answered first, clicked after
        QTRY_COMPARE(clicked.count(), 1);
    }
};

// Supplies a main with a QApplication, which widgets and the application palette need, and runs
// init() and cleanup() around each row of a data table, not just around each test.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
