// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a Wayland compositor with no X server in reach, played and read over the
// accessibility bus, as a screen reader or a switch device would.
#include "player.h"

#include <QFile>
#include <QTest>
#include <csignal>

class TestWayland : public QObject
{
    Q_OBJECT

    Player player;

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsEmpty("DISPLAY"), "an X server is in reach");
        QVERIFY2(player.Start(), qPrintable(player.Failure));
    }

    void itRunsOnQtsWaylandPlatform()
    {
        QFile maps(QString("/proc/%1/maps").arg(player.process.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(maps.readAll().contains("libqwayland"));
        QCOMPARE(player.ReadBoard().title, "Form1");
    }

    void aMoveIsPlayedOverAssistiveTechnology()
    {
        QVERIFY(player.Press(Button10 + 4));
        QTRY_VERIFY2(player.ReadBoard().showing(Shape1 + 4), qPrintable(player.Seen()));
        QVERIFY(player.Press(Button1 + 4));
        QTRY_COMPARE(player.ReadBoard().name(Panel1 + 1), "Somma riga 2: 5");
    }

    void theRefusedPicksBoxOpensAndClosesOverAssistiveTechnology()
    {
        QVERIFY2(player.Press(Button10 + 4), "the press was not answered while the box is open");
        QTRY_COMPARE(player.Windows(), (QStringList{"Form1", "Quadrato"}));
        QVERIFY(player.PressIn("Quadrato", "OK"));
        QTRY_COMPARE(player.Windows(), QStringList{"Form1"});
        QCOMPARE(player.ReadBoard().name(Panel1 + 1), "Somma riga 2: 5");
    }

    // In a Wayland session Qt falls back on X, so both displays were tried.
    void aStartOnADisplayNothingServesNamesItInOneLine()
    {
        const Ended ended = RunToEnd({"WAYLAND_DISPLAY=wl-nowhere"});
        QCOMPARE(ended.errors, QStringList{"Quadrato: nessuno schermo raggiungibile "
                                           "(WAYLAND_DISPLAY=wl-nowhere, DISPLAY non impostato)"});
        QCOMPARE(ended.exit, QProcess::NormalExit);
        QCOMPARE(ended.status, 1);
    }

    void sigtermEndsItWithStatusZero()
    {
        ::kill(pid_t(player.process.processId()), SIGTERM);
        QVERIFY2(player.process.waitForFinished(5000), qPrintable(player.Seen()));
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
