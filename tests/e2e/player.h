// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <optional>

// The controls of the puzzle window in the order the window makes them.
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

// Runs a helper program to its end and returns what it printed. Where trouble is given and the
// helper failed or complained, trouble is set to how it ended and what it said.
QString Run(const QString &program, const QStringList &arguments, QString *trouble = nullptr);

// How the program ended when started in the test's environment with the changes (NAME=value
// sets a variable, -NAME removes it), and what it printed.
struct Ended
{
    QProcess::ExitStatus exit;
    int status;
    QStringList errors; // the lines of its standard error
    QByteArray output;
};
Ended RunToEnd(const QStringList &changes);

// What a screen reader finds in the window.
struct Board
{
    QString title;
    QRect extents;
    QJsonArray controls;

    QJsonObject at(int control) const { return controls.at(control).toObject(); }
    QString name(int control) const { return at(control)["name"].toString(); }
    // The caption the control shows.
    QString caption(int control) const { return at(control)["description"].toString(); }
    bool showing(int control) const { return at(control)["showing"].toBool(); }
    bool focused(int control) const { return at(control)["focused"].toBool(); }
    // The middle of the control, from the window's top left corner.
    QPoint centre(int control) const;
    QStringList sums() const;
    QList<bool> markers() const;
};

// The real program on the X server DISPLAY names, played with xdotool and read over the
// accessibility bus.
class Player
{
public:
    ~Player();

    // How long Start waits: until the window shows, or until it has the keyboard too, which on
    // an X server comes once a window manager, if there is one, has framed and activated it.
    enum Until
    {
        Shown,
        Settled
    };
    // Starts the program and waits for its window; returns whether it showed, and if not,
    // leaves what was seen instead in Failure. On an X server the window is looked up there;
    // on Wayland, where a client cannot see another's windows, over the accessibility bus.
    // The environment is the test's own with the changes made, as for RunToEnd.
    bool Start(const QStringList &arguments = {}, const QStringList &changes = {},
               Until until = Settled);
    QProcess process;
    QString window;
    QString Failure;

    Board ReadBoard() const;
    // A click in the client area, from its top left corner.
    void Click(QPoint client) const;
    void ClickNumber(int n) const;
    void ClickCell(int row, int column) const;
    void Key(const QString &name) const;
    // Presses a control through its accessible action, as a screen reader's user does;
    // returns whether the program answered the press.
    bool Press(int control) const;
    // Presses the button so called in the program's window so titled, the same way.
    bool PressIn(const QString &window, const QString &button) const;
    // Where the window so titled and its button so called stand on the screen, as the program
    // tells the accessibility bus; null where either is not there.
    std::pair<QRect, QRect> PlaceIn(const QString &window, const QString &button) const;
    // The titles of the program's windows, read over the accessibility bus.
    QStringList Windows() const;
    // The program's window, other than the main one, titled with the application title.
    QString MessageBox() const;
    // Opens the message box as a player does, with a number picked twice; the box, or none
    // with the failure said.
    QString OpenMessageBox();
    // What a window manager's close box does.
    void Close(const QString &window) const;
    // Where the window stands on the screen, frame included.
    QRect Frame(const QString &window) const;
    QString Xdotool(const QStringList &arguments) const;

    // The X window that has the keyboard.
    QString Focus() const;

    // What a test that gave up waiting saw: the program's state, its last lines, the windows
    // present and the last time board.py failed or complained, what it said.
    QString Seen();

private:
    // What the program has printed so far.
    QString Output();
    // The program's state and its last lines, for a report.
    QString Describe();

    QByteArray output;
    // How board.py ended and what it said, the last time it failed or complained.
    mutable QString boardTrouble;
    // Where the controls stand in the window, read once.
    mutable std::optional<Board> layout;
    QPoint Centre(int control) const;
    // What board.py says of the program, given the command.
    QString BoardScript(const QStringList &command) const;
};
