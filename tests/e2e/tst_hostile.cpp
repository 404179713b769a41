// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop, the shell or a careless player can do to the running program.
#include "player.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>

class TestHostile : public QObject
{
    Q_OBJECT

private slots:
    void withoutADisplayItSaysSoInOneLineAndFails_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("DISPLAY unset") << QString();
        QTest::newRow("no server answers") << ":987";
    }
    void withoutADisplayItSaysSoInOneLineAndFails()
    {
        QFETCH(QString, display);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        if (!display.isEmpty())
            environment.insert("DISPLAY", display);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PROGRAM), {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QStringList lines =
            QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().startsWith("Quadrato: nessuno schermo raggiungibile"),
                 qPrintable(lines.front()));
        QVERIFY(program.readAllStandardOutput().isEmpty());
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
            "the program did not open its window on the X server");
        QTRY_COMPARE_WITH_TIMEOUT(player.ReadBoard().controls.size(), int(ControlCount), 10000);
        player.ClickNumber(7);
        player.ClickCell(1, 2);
        QTRY_COMPARE(player.ReadBoard().sums(), (QStringList{"7", "", "", "", "7", "", "0", "0"}));
    }

    void closingTheWindowWhileTheMessageIsOpenIsRefused()
    {
        Player player;
        QVERIFY(player.Start());
        player.ClickNumber(5);
        player.ClickCell(2, 2);
        player.ClickNumber(5);
        QTRY_VERIFY(!player.MessageBox().isEmpty());
        player.Close(player.window);
        QVERIFY(!player.process.waitForFinished(1000));
        QVERIFY(!player.MessageBox().isEmpty());
        player.Close(player.MessageBox());
        QTRY_VERIFY(player.MessageBox().isEmpty());
        player.Close(player.window);
        QVERIFY(player.process.waitForFinished(5000));
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 0);
    }

    void terminationSignalsEndItCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("messageOpen");
        QTest::newRow("SIGTERM") << SIGTERM << false;
        QTest::newRow("SIGINT") << SIGINT << false;
        QTest::newRow("SIGTERM over the message box") << SIGTERM << true;
    }
    void terminationSignalsEndItCleanly()
    {
        QFETCH(int, signal);
        QFETCH(bool, messageOpen);
        Player player;
        QVERIFY(player.Start());
        if (messageOpen) {
            player.ClickNumber(1);
            player.ClickCell(1, 1);
            player.ClickNumber(1);
            QTRY_VERIFY(!player.MessageBox().isEmpty());
        }
        ::kill(pid_t(player.process.processId()), signal);
        QVERIFY(player.process.waitForFinished(5000));
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 0);
    }

    void aSecondStartIsAGameOfItsOwn()
    {
        Player first, second;
        QVERIFY(first.Start());
        QVERIFY(second.Start());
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
