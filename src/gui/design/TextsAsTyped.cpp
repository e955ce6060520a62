#include "design/TextsAsTyped.h"

#include <QEvent>
#include <QHelpEvent>
#include <QString>
#include <QToolTip>
#include <QWidget>

namespace {
// A tip takes rich text or guesses; there is no plain form. Escaped, with white space kept as it
// stands, a text without markup looks exactly as its plain tip does.
QString Rich_Text_As_Typed(const QString &text)
{
    return QStringLiteral("<qt style=\"white-space:pre\">") + text.toHtmlEscaped() +
           QStringLiteral("</qt>");
}

// Opens the widget's tip itself, as the widget would, with its tooltip as typed.
class TooltipAsTyped final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (!widget->toolTip().isEmpty()) {
                Show_Tip_As_Typed(widget, *static_cast<QHelpEvent *>(event), widget->toolTip(),
                                  QRect());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

QString Caption_As_Typed(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void Show_Tooltip_As_Typed(QWidget *widget)
{
    widget->installEventFilter(new TooltipAsTyped(widget));
}

void Show_Tip_As_Typed(QWidget *widget, const QHelpEvent &help, const QString &text,
                       const QRect &area)
{
    QToolTip::showText(help.globalPos(), Rich_Text_As_Typed(text), widget, area,
                       widget->toolTipDuration());
}
