// The settings dialog's tab control: all tabs in one row sharing its width equally, each of the
// design's height, with the pages' controls placed in twips from the control's own top left.
#pragma once

#include <QTabBar>
#include <QTabWidget>

class DesignTabBar : public QTabBar
{
    Q_OBJECT
public:
    DesignTabBar(int rowWidthPx, int tabHeightPx, QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;

private:
    int m_rowWidth;
    int m_tabHeight;
};

class DesignTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    // Width, height and tab height in twips.
    DesignTabWidget(int widthTwips, int heightTwips, int tabHeightTwips, QWidget *parent = nullptr);

    // A new page; its children are placed with designRect().
    QWidget *addDesignPage(const QString &caption);
    // Where a control given in twips from the tab control's top left lies on a page.
    QRect designRect(int left, int top, int width, int height) const;

private:
    int m_tabHeightTwips;
};
