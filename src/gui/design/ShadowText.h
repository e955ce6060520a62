// A line of display type with a black copy of itself, offset right and down, as its shadow:
// the product name, version and platform lines of the splash window and the about box.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class ShadowText : public QWidget
{
    Q_OBJECT
public:
    // shadowTwips: how far the black copy lies right of and below the text.
    ShadowText(const QString &text, const QFont &font, const QColor &colour, int shadowTwips,
               QWidget *parent);

    // Puts the text's top left corner at the point (twips) and sizes the widget to text and
    // shadow. With a width (twips), a longer text is set slightly narrower to fit it.
    void placeAt(int xTwips, int yTwips, int maxWidthTwips = 0);

    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override;
    // Whether bold is drawn by thickening the strokes: the face has no bold of its own.
    bool syntheticBold() const { return m_syntheticBold; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_colour;
    int m_shadow; // pixels
    bool m_syntheticBold = false;

    int boldStroke() const; // pixels added round each glyph for synthetic bold
};
