// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include "x11.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QThread>

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QStringList Board::sums() const
{
    QStringList texts;
    for (int panel : {int(Panel1), Panel1 + 1, Panel1 + 2, int(Panel4), Panel4 + 1, Panel4 + 2,
                      int(Panel10), int(Panel9)})
        texts << caption(panel);
    return texts;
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
    process.kill();
    process.waitForFinished();
}

bool Player::Start(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(PROGRAM), arguments);
    if (!process.waitForStarted())
        return false;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (ReadBoard().controls.size() == ControlCount)
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    window = Xdotool({"search", "--all", "--sync", "--onlyvisible", "--pid",
                      QString::number(process.processId()), "--name", "^Form1$"});
    return !window.isEmpty();
}

Board Player::ReadBoard() const
{
    const QJsonObject json = QJsonDocument::fromJson(BoardScript({}).toUtf8()).object();
    return {json["title"].toString(), json["controls"].toArray()};
}

void Player::Click(QPoint client) const
{
    Xdotool({"mousemove", "--window", window, QString::number(client.x()),
             QString::number(client.y()), "click", "1"});
}

void Player::ClickNumber(int n) const
{
    Click({124 + 56 * ((n - 1) % 3), 320 + 48 * ((n - 1) / 3)});
}

void Player::ClickCell(int row, int column) const
{
    Click({124 + 56 * (column - 1), 138 + 56 * (row - 1)});
}

QString Player::BoardScript(const QStringList &command) const
{
    return Run("/usr/bin/python3",
               QStringList{QStringLiteral(BOARD_SCRIPT), QString::number(process.processId())} +
                   command);
}

bool Player::Press(int control) const
{
    return BoardScript({"press", QString::number(control)}) == "pressed";
}

bool Player::PressIn(const QString &window, const QString &button) const
{
    return BoardScript({"press-in", window, button}) == "pressed";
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
    Xdotool({"key", name});
}

QString Player::MessageBox() const
{
    QStringList found = Xdotool({"search", "--all", "--onlyvisible", "--pid",
                                 QString::number(process.processId()), "--name", "^Quadrato$"})
                            .split('\n', Qt::SkipEmptyParts);
    found.removeAll(window);
    return found.value(0);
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
    return Run("xdotool", arguments);
}
