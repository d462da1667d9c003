#pragma once

#include <QChar>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>

// The text of a multi-line field exactly as it was typed or set, with LF between its lines. Qt's
// toPlainText() would also turn every non-breaking space into a blank, so a text that merely passed through
// the field would come back changed.
inline QString Feldtext(const QPlainTextEdit &AFeld) {
    QString Text = AFeld.document()->toRawText();
    Text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    Text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return Text;
}
