// One of the about box's link labels (Label1(10) to Label1(14)): underlined text that reports
// the mouse moving over it and clicks on it, so the box can light up and follow the link. Screen
// readers see a link that they can follow with its press action, as a click does.
#pragma once

#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(int index, const QString &text, QWidget *parent);

    int index() const { return m_index; }
    // The text colour (pale or bright green).
    void setColour(const QColor &colour);
    QColor colour() const;
    // Follows the link, as a click on it does.
    void follow() { emit clicked(m_index); }

signals:
    void mouseMoved(int index);
    void clicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    bool m_pressed = false;
};
