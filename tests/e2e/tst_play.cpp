// The real program on a real X server, played with real input events (xdotool) and read
// from outside the process through the accessibility bus, as a screen reader would.
#include "close_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// The controls in the order the window makes them.
enum Control
{
    Label1,
    Shape1,
    Bevel1 = Shape1 + 9,
    BitBtn1,
    Memo1,
    Button1,
    Panel1 = Button1 + 9,
    Panel4 = Panel1 + 3,
    Button10 = Panel4 + 3,
    Panel9 = Button10 + 9,
    Panel10,
    BitBtn2,
    Memo2,
    ControlCount
};

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

struct Board
{
    QString title;
    bool active = false;
    QJsonArray controls;

    QJsonObject at(int control) const { return controls.at(control).toObject(); }
    QString name(int control) const { return at(control)["name"].toString(); }
    bool showing(int control) const { return at(control)["showing"].toBool(); }
    QStringList sums() const
    {
        QStringList texts;
        for (int panel : {int(Panel1), Panel1 + 1, Panel1 + 2, int(Panel4), Panel4 + 1, Panel4 + 2,
                          int(Panel10), int(Panel9)})
            texts << name(panel);
        return texts;
    }
    QList<bool> markers() const
    {
        QList<bool> shown;
        for (int k = 0; k < 9; ++k)
            shown << showing(Shape1 + k);
        return shown;
    }
};

} // namespace

class TestPlay : public QObject
{
    Q_OBJECT

    QProcess program;
    QString window;

    Board board() const
    {
        const QJsonObject json =
            QJsonDocument::fromJson(Run("/usr/bin/python3", {QStringLiteral(BOARD_SCRIPT),
                                                             QString::number(program.processId())})
                                        .toUtf8())
                .object();
        return {json["title"].toString(), json["active"].toBool(), json["controls"].toArray()};
    }
    QString xdotool(const QStringList &arguments) const { return Run("xdotool", arguments); }
    // A click where the player would click: the middle of the control, by the client area's
    // coordinates of the layout.
    void click(QPoint client) const
    {
        xdotool({"mousemove", "--window", window, QString::number(client.x()),
                 QString::number(client.y()), "click", "1"});
    }
    void clickNumber(int n) const { click({124 + 56 * ((n - 1) % 3), 320 + 48 * ((n - 1) / 3)}); }
    void clickCell(int row, int column) const
    {
        click({124 + 56 * (column - 1), 138 + 56 * (row - 1)});
    }
    void key(const QString &name) const { xdotool({"key", name}); }
    // The program's window, other than the main one, whose title is the application title.
    QString messageBox() const
    {
        QStringList found = xdotool({"search", "--onlyvisible", "--pid",
                                     QString::number(program.processId()), "--name", "^Quadrato$"})
                                .split('\n', Qt::SkipEmptyParts);
        found.removeAll(window);
        return found.value(0);
    }

private slots:
    void init()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        environment.remove("QT_QPA_PLATFORM");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(PROGRAM), {});
        QVERIFY(program.waitForStarted());
        window = xdotool({"search", "--sync", "--onlyvisible", "--pid",
                          QString::number(program.processId()), "--name", "^Form1$"});
        QVERIFY2(!window.isEmpty(), "no window titled Form1");
        xdotool({"windowfocus", "--sync", window});
        QTRY_COMPARE_WITH_TIMEOUT(board().controls.size(), int(ControlCount), 10000);
    }
    void cleanup()
    {
        program.kill();
        program.waitForFinished();
    }

    void firstSightIsAnEmptyBoardWithTheFocusOnTheHelpButton()
    {
        const Board first = board();
        QCOMPARE(first.title, "Form1");
        QCOMPARE(first.sums(), QStringList(8));
        QCOMPARE(first.markers(), QList<bool>(9, false));
        QVERIFY(!first.showing(Memo1));
        QVERIFY(!first.showing(Memo2));
        QVERIFY(first.at(BitBtn1)["focused"].toBool());
        for (int k = 0; k < 9; ++k) {
            QCOMPARE(first.name(Button1 + k), "");
            QCOMPARE(first.name(Button10 + k), QString::number(k + 1));
        }
        key("Return");
        QTRY_VERIFY(board().showing(Memo1));
        QVERIFY(board().at(Memo1)["text"].toString().startsWith("Disponi i numeri"));
    }

    void theRoadOfOneMove()
    {
        clickNumber(5);
        QTRY_VERIFY(board().showing(Shape1 + 4));
        clickCell(2, 2);
        QTRY_COMPARE(board().sums(), (QStringList{"", "5", "", "", "5", "", "5", "5"}));
        QCOMPARE(board().name(Button1 + 4), "5");
    }

    void theMagicSquarePlacedByClicksShowsFifteenEverywhere()
    {
        const int square[3][3] = {{2, 7, 6}, {9, 5, 1}, {4, 3, 8}};
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column) {
                clickNumber(square[row - 1][column - 1]);
                clickCell(row, column);
            }
        QTRY_COMPARE(board().sums(), QStringList(8, "15"));
        QCOMPARE(board().markers(), QList<bool>(9, true));
    }

    void refusedPickOpensTheMessageBoxWhichEscCloses()
    {
        clickNumber(5);
        clickCell(2, 2);
        QTRY_COMPARE(board().name(Button1 + 4), "5");
        clickNumber(5);
        QTRY_VERIFY(!messageBox().isEmpty());
        const QString box = messageBox();
        QVERIFY2(!box.isEmpty(), "no message box titled with the application title");
        // While it is open the board takes no clicks.
        clickNumber(3);
        clickCell(1, 1);
        xdotool({"windowfocus", "--sync", box});
        key("Escape");
        QTRY_VERIFY(messageBox().isEmpty());
        const Board after = board();
        QCOMPARE(after.name(Button1), "");
        QVERIFY(!after.showing(Shape1 + 2));
        QTRY_COMPARE(xdotool({"getwindowfocus"}), window);
    }

    void titleBarReadsForm1AndTheClassNamesTheProgram()
    {
        const QString properties =
            Run("xprop", {"-id", window, "_NET_WM_NAME", "WM_NAME", "WM_CLASS"});
        QVERIFY2(properties.contains("_NET_WM_NAME(UTF8_STRING) = \"Form1\""),
                 qPrintable(properties));
        QVERIFY2(properties.contains("WM_NAME(STRING) = \"Form1\"") ||
                     properties.contains("WM_NAME(UTF8_STRING) = \"Form1\""),
                 qPrintable(properties));
        QVERIFY2(properties.contains("\"Quadrato\""), qPrintable(properties));
    }

    void closingTheWindowEndsTheProgramWithStatusZero()
    {
        clickNumber(4);
        CloseWindow(window.toULong());
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPlay)
#include "tst_play.moc"
