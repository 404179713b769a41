// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include "x11.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTest>
#include <QThread>
#include <cstdio>

// The text comes back trimmed, and also when the helper failed: only running out of time gives
// none. On a quiet success trouble is left as it was, so a caller that keeps the variable still
// holds the last failure.
QString Run(const QString &program, const QStringList &arguments, QString *trouble)
{
    QProcess process;
    process.start(program, arguments);
    const QString command = program + ' ' + arguments.join(' ');
    if (!process.waitForFinished(10000)) {
        qWarning("%s gave no answer in 10 s", qPrintable(command));
        if (trouble)
            *trouble = command + QStringLiteral(" gave no answer in 10 s");
        return {};
    }
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    // Words on standard error count as trouble even with status 0, which then reads "ended with
    // status 0, saying:" and the words.
    if (trouble && (failed || !errors.isEmpty()))
        *trouble = QStringLiteral("%1 ended with status %2%3")
                       .arg(command)
                       .arg(process.exitCode())
                       .arg(errors.isEmpty() ? QString() : QStringLiteral(", saying:\n") + errors);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The environment with the changes made: NAME=value sets a variable, -NAME removes it.
static QProcessEnvironment Changed(QProcessEnvironment environment, const QStringList &changes)
{
    // Applied in order, so a later change to the same name wins. The value is all that follows the
    // first equals sign: A=b=c sets A to "b=c".
    for (const QString &change : changes) {
        if (change.startsWith('-'))
            environment.remove(change.mid(1));
        else
            environment.insert(change.section('=', 0, 0), change.section('=', 1));
    }
    return environment;
}

Ended RunToEnd(const QStringList &changes)
{
    QProcess program;
    program.setProcessEnvironment(Changed(QProcessEnvironment::systemEnvironment(), changes));
    program.start(QStringLiteral(PROGRAM), {});
    if (!program.waitForFinished(10000)) {
        // Killed and waited for, so that no program outlives the test. The result is made up as a
        // crash with status -1, which a test expecting a normal end cannot mistake for one.
        program.kill();
        program.waitForFinished();
        return {QProcess::CrashExit, -1, {"still running after 10 s"}, {}};
    }
    return {program.exitStatus(), program.exitCode(),
            QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts),
            program.readAllStandardOutput()};
}

QStringList Board::sums() const
{
    QStringList texts;
    // Panel10 is read before Panel9, against the order of the enum. A 7 in row 1, column 2 shows
    // in the first and the fifth text. The casts give the list a single type, as Panel1 + 1 is an
    // int already.
    for (int panel : {int(Panel1), Panel1 + 1, Panel1 + 2, int(Panel4), Panel4 + 1, Panel4 + 2,
                      int(Panel10), int(Panel9)})
        texts << caption(panel);
    return texts;
}

QPoint Board::centre(int control) const
{
    // Extents are x, y, width and height, in the same coordinates as the window's own. A control
    // at 110,220 of 40 x 20 in a window at 100,200 has its middle at 30,30.
    const QJsonArray place = at(control)["extents"].toArray();
    return QPoint(place[0].toInt() + place[2].toInt() / 2,
                  place[1].toInt() + place[3].toInt() / 2) -
           extents.topLeft();
}

QList<bool> Board::markers() const
{
    QList<bool> shown;
    for (int k = 0; k < 9; ++k)
        shown << showing(Shape1 + k);
    return shown;
}

Player::~Player()
{
    // Ended before its output is read, so that its last words are in.
    process.kill();
    process.waitForFinished();
    // What the program said reaches the test's own output, sanitizer reports included.
    const QByteArray said = Output().toLocal8Bit();
    if (!said.isEmpty())
        std::fprintf(stderr, "%s", said.constData());
}

QString Player::Output()
{
    // Each read empties the process's buffer, so what was read is kept for the next report and the
    // destructor. It is kept as bytes, since a read may stop in the middle of a character.
    output += process.readAllStandardError();
    return QString::fromLocal8Bit(output);
}

QString Player::Describe()
{
    const QString state =
        process.state() == QProcess::NotRunning
            ? (process.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("the program crashed")
                   : QStringLiteral("the program ended with status %1").arg(process.exitCode()))
            : QStringLiteral("the program is still running");
    const QStringList lines = Output().split('\n', Qt::SkipEmptyParts);
    // The last ten lines: of 13, those from index 3 on.
    return state + (lines.isEmpty() ? QStringLiteral(" and printed nothing")
                                    : QStringLiteral("; its last lines:\n") +
                                          lines.mid(qMax(0, lines.size() - 10)).join('\n'));
}

QString Player::Seen()
{
    // Read before boardTrouble is, so that a failure of this very call to board.py is reported
    // too.
    const QString windows =
        qEnvironmentVariableIsEmpty("DISPLAY") ? Windows().join('\n') : DescribeWindows();
    return Describe() + QStringLiteral("\nwindows present:\n") + windows +
           (boardTrouble.isEmpty() ? QString() : '\n' + boardTrouble);
}

bool Player::Start(const QStringList &arguments, const QStringList &changes, Until until)
{
    // Accessible as under a desktop with a screen reader, on the platform the session offers.
    const QStringList session{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "-QT_QPA_PLATFORM"};
    // The test's changes come after the session's, so a test can set QT_QPA_PLATFORM again.
    process.setProcessEnvironment(
        Changed(QProcessEnvironment::systemEnvironment(), session + changes));
    process.start(QStringLiteral(PROGRAM), arguments);
    if (!process.waitForStarted()) {
        Failure = "the program did not start: " + process.errorString();
        return false;
    }
    const bool wayland = qEnvironmentVariableIsEmpty("DISPLAY");
    // Long enough for a window manager that is still starting to map the window.
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        if (wayland) {
            // On Wayland the start is over here: window stays empty and the keyboard is not waited
            // for, whatever until says.
            if (ReadBoard().controls.size() == ControlCount)
                return true;
        } else if (const QList<unsigned long> found =
                       FindWindows(process.processId(), QStringLiteral("Form1"));
                   !found.isEmpty()) {
            window = QString::number(found.front());
            break;
        }
        // A pause between two looks that ends early if the program does, and lets QProcess notice
        // that end.
        process.waitForFinished(100);
    }
    if (window.isEmpty()) {
        Failure = QStringLiteral("no window titled Form1 in 30 s; ") + Seen();
        return false;
    }
    // The same deadline goes on, so window and keyboard share the 30 s. Both ids are compared as
    // decimal text.
    while (until == Settled && Focus() != window) {
        if (deadline.hasExpired() || process.state() != QProcess::Running) {
            Failure = QStringLiteral("the window %1 did not get the keyboard in 30 s, %2 has it; ")
                          .arg(window, Focus()) +
                      Seen();
            return false;
        }
        process.waitForFinished(100);
    }
    return true;
}

QString Player::Focus() const
{
    return Xdotool({"getwindowfocus"});
}

Board Player::ReadBoard() const
{
    // If board.py gives no valid answer, the board comes out with no controls, which callers that
    // poll take as not ready yet.
    const QJsonObject json = QJsonDocument::fromJson(BoardScript({}).toUtf8()).object();
    const QJsonArray window = json["extents"].toArray();
    return {json["title"].toString(),
            QRect(window[0].toInt(), window[1].toInt(), window[2].toInt(), window[3].toInt()),
            json["controls"].toArray()};
}

void Player::Click(QPoint client) const
{
    Xdotool({"mousemove", "--window", window, QString::number(client.x()),
             QString::number(client.y()), "click", "1"});
}

// Read once the accessibility bus shows every control, which may be a while after the window.
QPoint Player::Centre(int control) const
{
    const QDeadlineTimer deadline(10000);
    // The layout is kept for later clicks; places are relative to the window, so moving it does
    // not outdate them. An incomplete one is read again at the next call.
    while (!layout || layout->controls.size() != ControlCount) {
        layout = ReadBoard();
        if (layout->controls.size() == ControlCount)
            break;
        if (deadline.hasExpired()) {
            qWarning("the accessibility bus showed %d of the %d controls in 10 s",
                     int(layout->controls.size()), int(ControlCount));
            break;
        }
        QThread::msleep(100);
    }
    return layout->centre(control);
}

void Player::ClickNumber(int n) const
{
    // Numbers count from 1: 7 is Button10 + 6.
    Click(Centre(Button10 + n - 1));
}

void Player::ClickCell(int row, int column) const
{
    // Rows and columns count from 1, row by row: row 2, column 3 is Button1 + 5.
    Click(Centre(Button1 + 3 * (row - 1) + column - 1));
}

QString Player::BoardScript(const QStringList &command) const
{
    // With no command board.py describes the whole board, as ReadBoard needs. Trouble is kept
    // until the next one replaces it, for Seen to report.
    return Run("/usr/bin/python3",
               QStringList{QStringLiteral(BOARD_SCRIPT), QString::number(process.processId())} +
                   command,
               &boardTrouble);
}

bool Player::Press(int control) const
{
    return BoardScript({"press", QString::number(control)}) == "pressed";
}

bool Player::PressIn(const QString &window, const QString &button) const
{
    return BoardScript({"press-in", window, button}) == "pressed";
}

std::pair<QRect, QRect> Player::PlaceIn(const QString &window, const QString &button) const
{
    const QJsonObject places =
        QJsonDocument::fromJson(BoardScript({"place-in", window, button}).toUtf8()).object();
    const auto rect = [](const QJsonValue &value) {
        const QJsonArray place = value.toArray();
        // Anything but four numbers, such as a missing entry, becomes a null rectangle.
        return place.size() == 4
                   ? QRect(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt())
                   : QRect();
    };
    return {rect(places["window"]), rect(places["button"])};
}

QStringList Player::Windows() const
{
    QStringList titles;
    for (const QJsonValue title :
         QJsonDocument::fromJson(BoardScript({"windows"}).toUtf8()).array())
        titles << title.toString();
    return titles;
}

void Player::Key(const QString &name) const
{
    // Names no window, so the key goes to whichever has the keyboard: wait for Focus first.
    Xdotool({"key", name});
}

QString Player::MessageBox() const
{
    for (unsigned long found : FindWindows(process.processId(), QStringLiteral("Quadrato")))
        if (QString::number(found) != window)
            return QString::number(found);
    return {};
}

QString Player::OpenMessageBox()
{
    ClickNumber(2);
    ClickCell(1, 1);
    // The 2 must stand in its cell before it is picked again, since it is the second pick that
    // opens the box.
    if (!QTest::qWaitFor([&] { return ReadBoard().caption(Button1) == "2"; })) {
        Failure = "2 not placed; " + Seen();
        return {};
    }
    ClickNumber(2);
    if (QTest::qWaitFor([&] { return !MessageBox().isEmpty(); }))
        return MessageBox();
    Failure = "no message box; " + Seen();
    return {};
}

void Player::Close(const QString &target) const
{
    CloseWindow(target.toULong());
}

QRect Player::Frame(const QString &target) const
{
    return FrameGeometry(target.toULong());
}

QString Player::Xdotool(const QStringList &arguments) const
{
    // Passes no trouble, so a failure of xdotool does not overwrite what board.py said.
    return Run("xdotool", arguments);
}
