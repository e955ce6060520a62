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

// Opens the widget's tip itself, as the widget would, with the escaped text.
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
                const auto *help = static_cast<QHelpEvent *>(event);
                QToolTip::showText(help->globalPos(), Rich_Text_As_Typed(widget->toolTip()), widget,
                                   QRect(), widget->toolTipDuration());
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
