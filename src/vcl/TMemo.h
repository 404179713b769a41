// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

#include <QPlainTextEdit>

// An editable, word-wrapping text with a single sunken border and no scroll bars. Enter
// breaks the line; Tab moves on to the next control.
class TMemo : public TControl<QPlainTextEdit, QPalette::Text>
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent);

    QString Text() const { return toPlainText(); }
    void SetText(const QString &text) { setPlainText(text); }
    void SetLines(const QStringList &lines) { setPlainText(lines.join(QLatin1Char('\n'))); }
};
