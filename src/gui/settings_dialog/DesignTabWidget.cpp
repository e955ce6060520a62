#include "settings_dialog/DesignTabWidget.h"

#include "design/Twips.h"

namespace {
// The page frame's own border, which the design's twips include.
constexpr int PaneBorderPx = 2;
} // namespace

DesignTabBar::DesignTabBar(int rowWidthPx, int tabHeightPx, QWidget *parent)
    : QTabBar(parent), m_rowWidth(rowWidthPx), m_tabHeight(tabHeightPx)
{
    setExpanding(false);
    setUsesScrollButtons(false);
    setDrawBase(false);
}

QSize DesignTabBar::tabSizeHint(int index) const
{
    const int n = count() > 0 ? count() : 1;
    // The last tab takes what the division leaves, so the row spans the control exactly.
    const int width = m_rowWidth / n + (index == n - 1 ? m_rowWidth % n : 0);
    return QSize(width, m_tabHeight);
}

DesignTabWidget::DesignTabWidget(int widthTwips, int heightTwips, int tabHeightTwips,
                                 QWidget *parent)
    : QTabWidget(parent), m_tabHeightTwips(tabHeightTwips)
{
    const QSize size = Twips::size(widthTwips, heightTwips);
    setTabBar(new DesignTabBar(size.width(), Twips::toPixels(tabHeightTwips), this));
    setFixedSize(size);
}

QWidget *DesignTabWidget::addDesignPage(const QString &caption)
{
    auto *page = new QWidget(this);
    addTab(page, caption);
    return page;
}

QRect DesignTabWidget::designRect(int left, int top, int width, int height) const
{
    QRect r = Twips::rect(left, top - m_tabHeightTwips, width, height);
    r.translate(-PaneBorderPx, -PaneBorderPx);
    // A frame placed a hair into the tab row starts right under it instead.
    if (r.top() < 0)
        r.moveTop(0);
    return r;
}
