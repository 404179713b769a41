// SPDX-License-Identifier: GPL-3.0-or-later
// A long seeded game of everything a player can do to the window, checked after every action
// against a plain model of the rules and against what must always hold on the board.
#include "Unit1.h"
#include "message_answer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <random>

namespace {

constexpr int LineCells[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                 {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {6, 4, 2}};

// The rules as a player reads them, kept apart from the window's own.
struct Model
{
    // Zero stands for an empty cell here and for no number waiting in pending.
    std::array<int, 9> cells{};
    int pending = 0;
    std::array<bool, 9> markers{};
    bool help = false, hint = false;
    std::array<QString, 8> sums;

    bool placed(int n) const { return std::ranges::find(cells, n) != cells.end(); }
    // Returns whether the pick is refused with the message.
    bool pick(int n)
    {
        help = hint = false;
        // The marker goes on even when the pick is refused, and a refused pick leaves an earlier
        // pending number waiting.
        markers[n - 1] = true;
        if (placed(n))
            return true;
        pending = n;
        return false;
    }
    void click(int cell)
    {
        // Clicking a filled cell with nothing pending empties it and frees its marker. With a
        // number pending the old digit is replaced and its marker stays on.
        if (cells[cell] && !pending)
            markers[cells[cell] - 1] = false;
        cells[cell] = pending;
        pending = 0;
        for (int line : {cell / 3, 3 + cell % 3, 6, 7}) {
            int sum = 0;
            for (int k : LineCells[line])
                sum += cells[k];
            sums[line] = QString::number(sum);
        }
    }
};

// play() casts a draw from 0 to 3 to this type, so a new way also needs a wider draw there.
enum Way
{
    MouseClick,
    SpaceKey,
    ReturnKey,
    EnterKey
};
enum MessageClose
{
    ByOK,
    ByReturn,
    ByEnter,
    BySpaceOnOK,
    ByEsc,
    ByCloseBox,
    // Must stay last: it is the number of ways above and bounds the draw in play().
    MessageCloseCount
};

} // namespace

class TestRandomPlay : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::mt19937 random;
    Model model;
    QString where;

    // Both ends are included. All random choices of a run come through here, so adding or moving a
    // call changes what a given seed plays.
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random); }

    std::array<TPanel *, 8> panels() const
    {
        // In the order of LineCells, since check() matches panels to sums by index: Panel10 is the
        // diagonal through cells 0, 4, 8 and Panel9 the one through 6, 4, 2.
        return {form->Panel1, form->Panel2, form->Panel3,  form->Panel4,
                form->Panel5, form->Panel6, form->Panel10, form->Panel9};
    }

    void press(QPushButton *button, Way way)
    {
        if (way == MouseClick) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        button->setFocus();
        if (way == SpaceKey)
            QTest::keyClick(button, Qt::Key_Space);
        else if (way == ReturnKey)
            QTest::keyClick(button, Qt::Key_Return);
        else
            QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    }

    // Closes a message box in one of the ways a player closes it.
    static void close(TMessageForm &box, MessageClose way)
    {
        switch (way) {
        case ByOK:
            QTest::mouseClick(box.OKButton, Qt::LeftButton);
            break;
        case ByReturn:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case ByEnter:
            QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case BySpaceOnOK:
            QTest::keyClick(box.OKButton, Qt::Key_Space);
            break;
        case ByEsc:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        default:
            box.close();
        }
    }

    TMemo *visibleMemo()
    {
        // Help and hint can be open together, because opening one does not close the other; then
        // either may be chosen.
        std::vector<TMemo *> shown;
        for (Deferred<TMemo> *memo : {form->Memo1, form->Memo2})
            if (memo->Visible())
                shown.push_back(memo->Built());
        return shown.empty() ? nullptr : shown[uniform(0, int(shown.size()) - 1)];
    }

    // Typed text keeps to the keys a test can press; pasted text may hold anything.
    QString randomText(int length, bool typed)
    {
        const QString alphabet = typed ? "abc xyz 0123456789!?.,;" : "abc xyz 09 àèéìòù€\n\t!?";
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet[uniform(0, int(alphabet.size()) - 1)];
        return text;
    }

    void play()
    {
        // Out of 100: 35 cell clicks, 35 number picks, 4 each for help and hint, 8 tabs, 10 text
        // edits and 4 resizes.
        const int action = uniform(0, 99);
        const auto way = Way(uniform(0, 3));
        if (action < 35) {
            const int cell = uniform(0, 8);
            where = QString("cell %1 by way %2").arg(cell + 1).arg(way);
            model.click(cell);
            press(form->CellButtons()[cell], way);
        } else if (action < 70) {
            const int n = uniform(1, 9);
            where = QString("number %1 by way %2").arg(n).arg(way);
            const bool refused = model.pick(n);
            const auto closing = MessageClose(uniform(0, MessageCloseCount - 1));
            // Set up before the press that may bring up the message. Seen() is then compared with
            // the model's verdict, so a missing message fails as well as an unexpected one.
            MessageAnswer answer([closing](TMessageForm &box) { close(box, closing); });
            press(form->NumberButtons()[n - 1], way);
            QCoreApplication::processEvents();
            QVERIFY2(answer.Seen() == refused, qPrintable(where));
            QVERIFY2(answer.Closed(), qPrintable("the message box stayed open after " + where));
        } else if (action < 74) {
            where = "help";
            model.help = true;
            press(form->BitBtn1, way);
        } else if (action < 78) {
            where = "hint";
            model.hint = true;
            press(form->BitBtn2, way);
        } else if (action < 86) {
            where = "tab";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            uniform(0, 1) ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (action < 96) {
            TMemo *memo = visibleMemo();
            if (!memo)
                return;
            where = "edit a text";
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {},
                              QPoint(uniform(1, 300), uniform(1, 50)));
            // The model is not told of these edits, so the check that follows proves that no text
            // typed, pasted or deleted reaches the board.
            switch (uniform(0, 3)) {
            case 0:
                QTest::keyClicks(memo, randomText(uniform(1, 20), true));
                break;
            case 1:
                QTest::keyClick(memo, Qt::Key_Return);
                break;
            case 2:
                QGuiApplication::clipboard()->setText(randomText(uniform(1, 200), false));
                QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                break;
            default:
                QTest::keyClick(memo, uniform(0, 1) ? Qt::Key_Backspace : Qt::Key_Delete);
            }
        } else {
            where = "resize";
            const bool tiny = uniform(0, 3) == 0;
            // One resize in four asks for a single pixel each way, and about half of all resizes
            // are followed at once by a return to 696 by 519.
            form->resize(tiny ? 1 : uniform(1, 800), tiny ? 1 : uniform(1, 600));
            if (uniform(0, 1))
                form->resize(696, 519);
        }
    }

    void check()
    {
        const QString context = QString("%1 (%2)").arg(where, seedText());
        std::array<int, 10> seen{};
        for (int k = 0; k < 9; ++k) {
            const QString text = form->CellButtons()[k]->Caption();
            // Comes first because a failed QVERIFY2 leaves the function: past this point the digit
            // is 0 to 9 and can index seen.
            QVERIFY2(text.isEmpty() || (text.size() == 1 && text[0] >= '1' && text[0] <= '9'),
                     qPrintable(context));
            // Slot 0 counts empty cells, which may repeat; a digit from 1 to 9 passes only on its
            // first appearance.
            QVERIFY2(++seen[text.isEmpty() ? 0 : text.toInt()] == 1 || text.isEmpty(),
                     qPrintable("a digit stands twice after " + context));
            QCOMPARE(text.isEmpty() ? 0 : text.toInt(), model.cells[k]);
            QCOMPARE(form->Markers()[k]->Visible(), model.markers[k]);
        }
        for (int line = 0; line < 8; ++line)
            QCOMPARE(panels()[line]->Caption(), model.sums[line]);
        const std::string &pending = form->PendingNumber();
        QCOMPARE(pending, model.pending ? std::to_string(model.pending) : std::string());
        // The cells have just been matched with the model, so this shows that the window never
        // holds a pending number that already stands on its board.
        QVERIFY2(pending.empty() || !model.placed(std::stoi(pending)), qPrintable(context));
        QCOMPARE(form->Memo1->Visible(), model.help);
        QCOMPARE(form->Memo2->Visible(), model.hint);
        // No widget has the focus while the application is inactive, and then there is nothing to
        // check.
        if (QWidget *focus = QApplication::focusWidget()) {
            QVERIFY2(!qobject_cast<TPanel *>(focus), qPrintable(context));
            QVERIFY2(focus->isVisible(), qPrintable(context));
        }
        // The cell button keeps its place and size whatever size the window was given.
        QCOMPARE(form->Button9->geometry(), QRect(208, 222, 57, 57));
        QVERIFY(!QApplication::activeModalWidget());
    }

    QString seedText() const { return QString("seed %1").arg(seed); }
    // A member so that messages from check() can quote it too; setting QUADRATO_SEED to the quoted
    // number replays that seed.
    unsigned seed = 0;

private slots:
    void randomPlayKeepsTheBoardSound()
    {
        seed = qEnvironmentVariableIsSet("QUADRATO_SEED")
                   ? qEnvironmentVariableIntValue("QUADRATO_SEED")
                   : std::random_device{}();
        const int actions = qEnvironmentVariableIsSet("QUADRATO_ACTIONS")
                                ? qEnvironmentVariableIntValue("QUADRATO_ACTIONS")
                                : 100000;
        qInfo("random play: %d actions, %s", actions, qPrintable(seedText()));
        random.seed(seed);
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (int i = 0; i < actions; ++i) {
            play();
            // A failed check inside play() or check() returns from that function alone, so the
            // loop has to ask after each and stop at the first failure.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("action %1, %2, %3").arg(i).arg(where, seedText())));
            check();
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("after action %1, %2, %3").arg(i).arg(where, seedText())));
        }
    }

    void aMegabytePasteAndThousandsOfTypedLinesLeaveTheBoardAlone()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(form->Button14, Qt::LeftButton);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        TMemo *help = form->Memo1->Built();
        QTest::mouseClick(help->viewport(), Qt::LeftButton);
        QGuiApplication::clipboard()->setText(QString(1 << 20, 'x'));
        QTest::keyClick(help, Qt::Key_V, Qt::ControlModifier);
        for (int line = 0; line < 3000; ++line) {
            QTest::keyClicks(help, "riga");
            QTest::keyClick(help, Qt::Key_Return);
        }
        // Each typed line adds four letters and a line break, so the text must hold at least
        // 1048576 + 15000 = 1063576 characters.
        QVERIFY(help->Text().size() > (1 << 20) + 3000 * 5 - 1);
        QTest::mouseClick(form->Button12, Qt::LeftButton);
        // Picking a number hides the help, here with the huge text still in it.
        QVERIFY(!help->isVisible());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->Button1->Caption(), "3");
        QCOMPARE(form->Button5->Caption(), "5");
        // Button1 and Button5 lie on the same diagonal, hence 3 + 5 = 8.
        QCOMPARE(form->Panel10->Caption(), "8");
    }
};

QTEST_MAIN(TestRandomPlay)
#include "tst_random_play.moc"
