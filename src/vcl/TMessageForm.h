#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The simple message box: the application title as its caption, the text wrapped to at most
// half the screen's width above one "OK" button, centred on the screen.
class TMessageForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMessageForm(const QString &text, QWidget *parent = nullptr);

    QLabel *Message;
    QPushButton *OKButton;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the text in a message box and returns once the player has closed it. Every other
// window of the program takes no input meanwhile.
void ShowMessage(const QString &text);
