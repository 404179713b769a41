// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Controls.h"

#include <QPlainTextEdit>

class ApplicationFontWhileBuilding;

// An editable, word-wrapping text with a single sunken border and no scroll bars. Enter
// breaks the line; Tab moves on to the next control.
class TMemo : public TControl<QPlainTextEdit, QPalette::Text>
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent);

    QString Text() const { return toPlainText(); }
    void SetText(const QString &text);
    void SetLines(const QStringList &lines) { SetText(lines.join(QLatin1Char('\n'))); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TMemo(QWidget *parent, const ApplicationFontWhileBuilding &);

    // The editor lays out the text its caret goes to as it is given it, loading the face of its
    // font and the glyphs. An editor never shown yet keeps its text in its document alone and
    // takes it as given on first showing.
    bool shownOnce = false;
};
