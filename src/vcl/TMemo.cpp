// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMemo.h"

// Sets up Qt's plain text editor once, in the constructor; text wraps at the widget's width.
TMemo::TMemo(QWidget *parent) : TControl(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    // The editor paints its text on the viewport, so the background colour goes there.
    SetBackgroundColor(*viewport(), clWindow);
}
