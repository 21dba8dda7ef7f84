// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <QTextEdit>

// The text a text box shows, one paragraph a line, with its no-break spaces: toPlainText() turns
// them into plain spaces, which would hide a question mark or a colon left to wrap on its own.
inline QString ShownText(const QTextDocument* document)
{
    QString text = document->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

inline QString ShownText(const QTextEdit* box)
{
    return ShownText(box->document());
}

inline QString ShownText(const QPlainTextEdit* box)
{
    return ShownText(box->document());
}
