// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMessageForm.h"

#include "FrameWatch.h"
#include "Graphics.h"
#include "Modal.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

TMessageForm::TMessageForm(const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Message(new QLabel(this)), OKButton(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QCoreApplication::applicationName());
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(noIcon);
    setFont(QApplication::font("QMessageBox"));
    SetBackgroundColor(*this, clBtnFace);
    FollowScheme(*this);

    // The whole screen of the window the box answers, whatever panels and docks reserve of it:
    // the box wraps to it and is centred on it.
    home = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect screen = home->geometry();

    // Margins and the button follow the font: a quarter of the average character width and
    // an eighth of the line height are the units.
    const QFontMetrics metrics(font());
    const int unitX = metrics.averageCharWidth(), unitY = metrics.height();
    const int marginX = unitX * 8 / 4, marginY = unitY * 8 / 8;
    const QSize button(unitX * 50 / 4, unitY * 14 / 8);
    const QRect textRect =
        metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0), Qt::TextWordWrap, text);

    Message->setTextFormat(Qt::PlainText);
    Message->setWordWrap(true);
    Message->setText(text);
    Message->setGeometry(marginX, marginY, textRect.width(), textRect.height());
    Message->setForegroundRole(QPalette::WindowText);

    const int width = qMax(textRect.width(), button.width()) + 2 * marginX;
    OKButton->setGeometry((width - button.width()) / 2, marginY + textRect.height() + marginY,
                          button.width(), button.height());
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Ctrl+C copies the box as Windows' own message boxes do, caption and button included,
    // for a player who wants to keep or send what it said.
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, [this] {
        const QString rule = QStringLiteral("---------------------------\n");
        QGuiApplication::clipboard()->setText(rule + windowTitle() + '\n' + rule + Message->text() +
                                              '\n' + rule + OKButton->text() +
                                              QStringLiteral("   \n") + rule);
    });

    setFixedSize(width, OKButton->geometry().bottom() + 1 + marginY);
    // Centred with the frame the program's window has, which is what the box is likely to get,
    // and centred again with its own once the window manager has framed it.
    const QWindow *owner = parent ? parent->window()->windowHandle() : nullptr;
    CentreFrame(owner ? owner->frameMargins() : QMargins());
    new FrameWatch(*this, [this](QMargins frame) { CentreFrame(frame); });
}

void TMessageForm::CentreFrame(QMargins frame)
{
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter((home ? home.get() : screen())->geometry().center());
    // The client's place, which the toolkit takes as given: a move would be taken as the frame's
    // only where the toolkit has already heard of the frame, which a late one comes too late for.
    setGeometry(outer.marginsRemoved(frame));
}

void TMessageForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The box takes the keyboard, also where no window manager would give it.
    activateWindow();
}

void ShowMessage(const QString &text)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    RunModal(std::make_unique<TMessageForm>(text, previous), [previous] {
        // Not every window manager, nor the absence of one, gives the activation back.
        if (previous)
            previous->activateWindow();
    });
}
