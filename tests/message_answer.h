// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TMessageForm.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <functional>

// Answers the message box that the next action opens, once it is up, and keeps its text. A box
// the answer leaves open is closed after five seconds and reported, so that a test fails in
// seconds instead of hanging on the modal box.
class MessageAnswer
{
public:
    explicit MessageAnswer(std::function<void(TMessageForm &)> answer)
    {
        QTimer::singleShot(0, &context, [this, answer = std::move(answer)] {
            auto *box = qobject_cast<TMessageForm *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            text = box->Message->text();
            answer(*box);
        });
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &context, [this] {
            if (QWidget *stuck = QApplication::activeModalWidget()) {
                stuck->close();
                leftOpen = true;
            }
        });
        watchdog.start(5000);
    }

    // Whether a box came up.
    bool Seen() const { return seen; }
    // Whether the answer closed it, or there was none to close.
    bool Closed() const { return !leftOpen; }
    QString Text() const { return text; }

private:
    QObject context;
    QTimer watchdog;
    bool seen = false;
    bool leftOpen = false;
    QString text;
};
