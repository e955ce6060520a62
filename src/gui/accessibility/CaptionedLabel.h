// A label that shows a value (a date, an hour, an address) without saying what it is: the window
// knows from where it stands. A screen reader hears its caption and then the value shown, say
// "第 1 グループ 時、07", and the name follows every change of the text.
#pragma once

#include <QLabel>

class CaptionedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CaptionedLabel(QWidget *parent = nullptr);

    // What the value is, for readers only; nothing shown changes.
    void setReaderCaption(const QString &caption) { m_caption = caption; }
    QString readerCaption() const { return m_caption; }

private:
    QString m_caption;
};
