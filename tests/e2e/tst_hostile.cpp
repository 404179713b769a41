// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop, the shell or a careless player can do to the running program.
#include "player.h"
#include "x11.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool UnderAWindowManager()
{
    return !qEnvironmentVariableIsEmpty("RUN_ON_XVFB_WM");
}

// Opens the message box by picking a number that is already placed, and returns the box; none,
// with what was seen instead in Failure, if it does not open.
QString Describe(const QRect &frame)
{
    return QStringLiteral("frame at %1,%2 %3 x %4")
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.width())
        .arg(frame.height());
}

// A window the player has moved: a window manager puts the client there, or, when the move
// comes before it has framed the window, the frame.
bool MovedTo(const QString &window, QPoint place)
{
    return ClientGeometry(window.toULong()).topLeft() == place ||
           FrameGeometry(window.toULong()).topLeft() == place;
}

} // namespace

class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    // Started with an X server in reach (this test's own), and sent elsewhere.
    void aStartThatFailsNamesItsCauseInOneLine_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("line");
        // A word of the line that a library beneath the toolkit prints itself, before the
        // program's, where one does.
        QTest::addColumn<QString>("library");
        const QStringList none{"-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM"};
        const QString reachable = "DISPLAY=" + qEnvironmentVariable("DISPLAY");
        QTest::newRow("DISPLAY unset")
            << none << "Quadrato: nessuno schermo raggiungibile (DISPLAY non impostato)"
            << "";
        QTest::newRow("no X server answers")
            << none + QStringList{"DISPLAY=:987"}
            << "Quadrato: nessuno schermo raggiungibile (DISPLAY=:987)"
            << "";
        // Without a runtime directory, where the Wayland client library has its say too.
        QTest::newRow("no Wayland compositor answers")
            << none + QStringList{reachable, "QT_QPA_PLATFORM=wayland",
                                  "WAYLAND_DISPLAY=wl-nowhere", "-XDG_RUNTIME_DIR"}
            << "Quadrato: nessuno schermo raggiungibile (WAYLAND_DISPLAY=wl-nowhere)"
            << "XDG_RUNTIME_DIR";
        QTest::newRow("no Wayland display named")
            << none + QStringList{reachable, "QT_QPA_PLATFORM=wayland"}
            << "Quadrato: nessuno schermo raggiungibile (WAYLAND_DISPLAY=wayland-0)"
            << "";
        QTest::newRow("no such platform plugin")
            << none + QStringList{reachable, "QT_QPA_PLATFORM=nosuch"}
            << "Quadrato: impossibile avviare la piattaforma grafica \"nosuch\""
            << "";
        QTest::newRow("a platform plugin that cannot start here")
            << none + QStringList{reachable, "QT_QPA_PLATFORM=eglfs"}
            << "Quadrato: impossibile avviare la piattaforma grafica \"eglfs\""
            << "";
        QTest::newRow("a platform with no screen")
            << none + QStringList{reachable, "QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0"}
            << "Quadrato: nessuno schermo sulla piattaforma grafica \"linuxfb\""
            << "";
    }
    void aStartThatFailsNamesItsCauseInOneLine()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, line);
        QFETCH(QString, library);
        const Ended ended = RunToEnd(environment);
        QCOMPARE(ended.errors.value(ended.errors.size() - 1), line);
        const QStringList before = ended.errors.mid(0, ended.errors.size() - 1);
        if (library.isEmpty())
            QCOMPARE(before, QStringList());
        else
            QVERIFY2(before.size() <= 1 && before.value(0, library).contains(library),
                     qPrintable(before.join('\n')));
        QCOMPARE(ended.exit, QProcess::NormalExit);
        QCOMPARE(ended.status, 1);
        QVERIFY(ended.output.isEmpty());
    }

    void theCommandLineChangesNothingAndOpensNoFile()
    {
        // A style sheet that nobody writes: a program that opened it would wait forever.
        QTemporaryDir folder;
        const QByteArray trap = (folder.path() + "/style.qss").toLocal8Bit();
        QCOMPARE(mkfifo(trap.constData(), 0600), 0);
        Player player;
        QVERIFY2(
            player.Start({"-stylesheet", trap, "-style", "x", "-platform", "offscreen", "-session",
                          "x", "--", QString(100000, 'a'), QString::fromLatin1("\xff\xfe")}),
            qPrintable(player.Failure));
        QTRY_COMPARE_WITH_TIMEOUT(player.ReadBoard().controls.size(), int(ControlCount), 10000);
        player.ClickNumber(7);
        player.ClickCell(1, 2);
        QTRY_COMPARE(player.ReadBoard().sums(), (QStringList{"7", "", "", "", "7", "", "0", "0"}));
    }

    void closingTheWindowWhileTheMessageIsOpenIsRefused()
    {
        Player player;
        QVERIFY2(player.Start(), qPrintable(player.Failure));
        player.ClickNumber(5);
        player.ClickCell(2, 2);
        player.ClickNumber(5);
        QTRY_VERIFY2(!player.MessageBox().isEmpty(), qPrintable(player.Seen()));
        // The two closes reach the program in this order, and it hides a window it closes at
        // once: once the box has gone, the window's close has been answered.
        player.Close(player.window);
        player.Close(player.MessageBox());
        QTRY_VERIFY2(player.MessageBox().isEmpty(), qPrintable(player.Seen()));
        QVERIFY2(FindWindows(player.process.processId(), "Form1").contains(player.window.toULong()),
                 qPrintable(player.Seen()));
        player.Close(player.window);
        QVERIFY2(player.process.waitForFinished(5000), qPrintable(player.Seen()));
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 0);
    }

    void terminationSignalsEndItCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("messageOpen");
        QTest::newRow("SIGTERM") << SIGTERM << false;
        QTest::newRow("SIGINT") << SIGINT << false;
        QTest::newRow("SIGHUP") << SIGHUP << false;
        QTest::newRow("SIGTERM over the message box") << SIGTERM << true;
    }
    void terminationSignalsEndItCleanly()
    {
        QFETCH(int, signal);
        QFETCH(bool, messageOpen);
        Player player;
        QVERIFY2(player.Start(), qPrintable(player.Failure));
        if (messageOpen) {
            player.ClickNumber(1);
            player.ClickCell(1, 1);
            player.ClickNumber(1);
            QTRY_VERIFY2(!player.MessageBox().isEmpty(), qPrintable(player.Seen()));
        }
        ::kill(pid_t(player.process.processId()), signal);
        QVERIFY2(player.process.waitForFinished(5000), qPrintable(player.Seen()));
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 0);
    }

    // As under nohup: the hang-up that the shell was told to keep from the program is not
    // taken as a request to end, while the others still are.
    void aSignalIgnoredAtTheStartStaysIgnored()
    {
        Player player;
        player.process.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        QVERIFY2(player.Start(), qPrintable(player.Failure));
        ::kill(pid_t(player.process.processId()), SIGHUP);
        // An answer to a click that comes after the hang-up shows that the program lived on.
        player.ClickNumber(5);
        QTRY_VERIFY2(player.ReadBoard().showing(Shape1 + 4), qPrintable(player.Seen()));
        QCOMPARE(player.process.state(), QProcess::Running);
        ::kill(pid_t(player.process.processId()), SIGTERM);
        QVERIFY2(player.process.waitForFinished(5000), qPrintable(player.Seen()));
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 0);
    }

    // A compositor that takes the connection and never answers: while the start hangs, Ctrl+C
    // ends the program as it ends any other.
    void aStartThatHangsIsEndedByCtrlC()
    {
        QTemporaryDir runtime;
        const QByteArray socketPath = (runtime.path() + "/wl-silent").toLocal8Bit();
        const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path);
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(listen(listening, 1), 0);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "wayland");
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("WAYLAND_DISPLAY", "wl-silent");
        program.setProcessEnvironment(environment);
        program.start(PROGRAM, {});
        // Once it has asked the compositor something, it waits for the answer.
        pollfd waiting{listening, POLLIN, 0};
        QVERIFY2(poll(&waiting, 1, 10000) == 1, "the program did not connect in 10 s");
        waiting.fd = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        QVERIFY2(poll(&waiting, 1, 10000) == 1, "the program asked nothing in 10 s");
        ::kill(pid_t(program.processId()), SIGINT);
        const bool ended = program.waitForFinished(5000);
        program.kill();
        program.waitForFinished();
        close(waiting.fd);
        close(listening);
        QVERIFY2(ended, "still running 5 s after Ctrl+C");
    }

    void theMessageBoxIsCentredOnTheWholeScreenWhateverADockReserves()
    {
        const Dock dock(64);
        if (UnderAWindowManager())
            QTRY_COMPARE(WorkArea(), QRect(0, 0, 1280, 1024 - 64));
        Player player;
        QVERIFY2(player.Start(), qPrintable(player.Failure));
        const QString box = player.OpenMessageBox();
        QVERIFY2(!box.isEmpty(), qPrintable(player.Failure));
        const auto offCentre = [&] {
            // Twice the distance, so that a box of odd size can be centred to the pixel.
            const QRect frame = player.Frame(box);
            return QPoint(2 * frame.left() + frame.width() - 1280,
                          2 * frame.top() + frame.height() - 1024);
        };
        QTRY_VERIFY2(qAbs(offCentre().x()) <= 1 && qAbs(offCentre().y()) <= 1,
                     qPrintable(Describe(player.Frame(box))));
        QTRY_COMPARE(player.Focus(), box);
        player.Key("Return");
        QTRY_VERIFY2(player.MessageBox().isEmpty(), qPrintable(player.Seen()));
    }

    void aWindowThePlayerMovesStaysWhereItWasPut()
    {
        Player player;
        QVERIFY2(player.Start({}, {}, Player::Shown), qPrintable(player.Failure));
        // Moved as soon as it shows, before the window manager may have framed it.
        player.Xdotool({"windowmove", player.window, "100", "50"});
        QTRY_VERIFY2(MovedTo(player.window, QPoint(100, 50)),
                     qPrintable(Describe(player.Frame(player.window))));
        const QRect put = player.Frame(player.window);
        // Hovered, activated and repainted: each is a chance for the program to move it back.
        player.ClickNumber(5);
        QTRY_VERIFY2(player.ReadBoard().showing(Shape1 + 4), qPrintable(player.Seen()));
        QTRY_COMPARE(player.Focus(), player.window);
        player.ClickCell(2, 2);
        QTRY_COMPARE(player.ReadBoard().caption(Button1 + 4), "5");
        QCOMPARE(player.Frame(player.window), put);
    }

    void aWindowMovedBeforeItIsFramedIsNotMovedBackOnceItIs()
    {
        if (UnderAWindowManager())
            QSKIP("the frame comes from a stand-in for a window manager");
        Player player;
        QVERIFY2(player.Start(), qPrintable(player.Failure));
        player.Xdotool({"windowmove", player.window, "100", "50"});
        QTRY_COMPARE(ClientGeometry(player.window.toULong()).topLeft(), QPoint(100, 50));
        // Framed where it stands, then repainted.
        const LateFrame frame(player.window.toULong(), 4, 24);
        QTRY_COMPARE(ClientGeometry(player.window.toULong()).topLeft(), QPoint(100, 50));
        player.ClickNumber(5);
        QTRY_VERIFY2(player.ReadBoard().showing(Shape1 + 4), qPrintable(player.Seen()));
        QCOMPARE(ClientGeometry(player.window.toULong()), QRect(100, 50, 696, 519));
    }

    void aMessageBoxThePlayerMovesStaysWhereItWasPutUntilItCloses()
    {
        Player player;
        QVERIFY2(player.Start(), qPrintable(player.Failure));
        const QString box = player.OpenMessageBox();
        QVERIFY2(!box.isEmpty(), qPrintable(player.Failure));
        player.Xdotool({"windowmove", box, "40", "60"});
        QTRY_VERIFY2(MovedTo(box, QPoint(40, 60)), qPrintable(Describe(player.Frame(box))));
        const QPoint put = player.Frame(box).topLeft();
        StructureWatch watch(box.toULong());
        // Hovered over its button, then a click on the board it keeps from the player.
        player.Xdotool({"mousemove", "--window", box, "20", "20"});
        player.ClickCell(3, 3);
        QCOMPARE(player.Windows(), (QStringList{"Form1", "Quadrato"}));
        // Esc comes after them: once the box has gone, whatever they led to has been done.
        QTRY_COMPARE(player.Focus(), box);
        player.Key("Escape");
        QTRY_VERIFY2(watch.Gone(), qPrintable(player.Seen()));
        // The window manager may have been finishing the player's move meanwhile, putting the
        // frame where it had put the client.
        const QList<QPoint> places = watch.Places();
        const QPoint last = places.isEmpty() ? watch.Start() : places.constLast();
        QVERIFY2(last == put || last == QPoint(40, 60),
                 qPrintable(
                     QStringLiteral("the box was last put at %1,%2").arg(last.x()).arg(last.y())));
    }

    void aLaunchersStartupNotificationIsCompletedOnceTheWindowShows()
    {
        StartupNotifications messages;
        const QString id =
            QStringLiteral("quadrato-test-%1_TIME0").arg(QCoreApplication::applicationPid());
        Player player;
        // A launch's time stamp may keep a window manager from activating the window.
        QVERIFY2(player.Start({}, {"DESKTOP_STARTUP_ID=" + id}, Player::Shown),
                 qPrintable(player.Failure));
        QTRY_VERIFY2(messages.Received().contains("remove: ID=" + id),
                     qPrintable("received: " + messages.Received().join(" | ")));
    }

    void aSecondStartIsAGameOfItsOwn()
    {
        Player first, second;
        QVERIFY2(first.Start(), qPrintable(first.Failure));
        QVERIFY2(second.Start(), qPrintable(second.Failure));
        QCOMPARE(first.process.state(), QProcess::Running);
        QVERIFY(first.window != second.window);
        QTRY_COMPARE_WITH_TIMEOUT(second.ReadBoard().controls.size(), int(ControlCount), 10000);
        second.Xdotool({"windowmove", "--sync", second.window, "0", "640"});
        first.Xdotool({"windowfocus", "--sync", first.window});
        first.ClickNumber(9);
        first.ClickCell(3, 3);
        QTRY_COMPARE(first.ReadBoard().caption(Button1 + 8), "9");
        const Board other = second.ReadBoard();
        QCOMPARE(other.caption(Button1 + 8), "");
        QCOMPARE(other.sums(), QStringList(8));
        QCOMPARE(other.markers(), QList<bool>(9, false));
    }
};

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
