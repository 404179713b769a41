// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QScreen>

class QLabel;
class QPushButton;

// The simple message box: the application title as its caption, the text wrapped to at most
// half the screen's width above one "OK" button, centred on the screen. Not a QMessageBox: that
// one lays itself out with the style's margins, spacing and button size, while this box takes
// its size, margins and button from the units of its message font (the average character width
// and the line height), which is what gives it its look.
class TMessageForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMessageForm(const QString &text, QWidget *parent = nullptr);

    QLabel *Message;
    QPushButton *OKButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Puts the box so that it stands, with a frame of this size, in the centre of the screen.
    void CentreFrame(QMargins frame);

    // The screen the box is laid out for; it may go away while the box is open.
    QPointer<QScreen> home;
};

// Shows the text in a message box and returns once the player has closed it (in the browser, at
// once: see RunModal). Every other window of the program takes no input meanwhile.
void ShowMessage(const QString &text);
