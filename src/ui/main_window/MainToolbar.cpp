// The toolbar Toolbar1: 23 positions, 7 of them separators, 16 buttons with their pictures and
// tooltips. Clicks go to Toolbar1_ButtonClick with the position (MainCommands.cpp).
#include "ui/main_window/KIRODA.h"

#include "ui/main_window/MainWindowDesign.h"
#include "ui/platform/Twips.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

namespace {
struct ToolbarPosition
{
    const char16_t *picture; // file under :/toolbar/, nullptr for a separator
    const char16_t *toolTip;
};

// Position 1 is index 0. Tooltips of the group buttons (6 to 11) are replaced by texts with the
// group names when the window loads.
constexpr std::array<ToolbarPosition, KIRODA::ToolbarButtonCount> Positions{{
    {nullptr, nullptr},
    {u"01-save.png", u" 登録情報の保存 "},
    {nullptr, nullptr},
    {u"02-power-all.png", u" 全ての電源 ON "},
    {nullptr, nullptr},
    {u"03-power-group1.png", u" 電源 ON "},
    {u"04-timer-group1.png", u" ﾀｲﾏｰ電源 ON "},
    {u"05-power-group2.png", u" 電源 ON "},
    {u"06-timer-group2.png", u" ﾀｲﾏｰ電源 ON "},
    {u"07-power-group3.png", u" 電源 ON "},
    {u"08-timer-group3.png", u" ﾀｲﾏｰ電源 ON "},
    {nullptr, nullptr},
    {u"09-cut.png", u" 切り取り "},
    {u"10-copy.png", u" ｺﾋﾟｰ "},
    {u"11-paste.png", u" 貼り付け "},
    {nullptr, nullptr},
    {u"12-delete.png", u" 削除 "},
    {u"13-delete-all.png", u" 全削除 "},
    {nullptr, nullptr},
    {u"14-settings.png", u" 各種設定 "},
    {nullptr, nullptr},
    {u"15-about.png", u" ﾊﾞｰｼﾞｮﾝ情報 "},
    {u"16-help.png", u" ﾍﾙﾌﾟ "},
}};
} // namespace

void KIRODA::createToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu); // no menu to hide the toolbar
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(Twips::toPixels(MainDesign::ToolbarHeight));
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    for (int position = 1; position <= ToolbarButtonCount; ++position) {
        const ToolbarPosition &design = Positions[position - 1];
        QAction *action = nullptr;
        if (!design.picture) {
            action = Toolbar1->addSeparator();
        } else {
            action = Toolbar1->addAction(
                QIcon(QStringLiteral(":/toolbar/") + QString::fromUtf16(design.picture)),
                QString());
            action->setToolTip(QString::fromUtf16(design.toolTip));
            connect(action, &QAction::triggered, this, [this, action, position] {
                // Buttons 7, 9 and 11 show the armed state, which only the program sets: a
                // click alone must not change it (Toggle_Armed does).
                if (action->isCheckable()) {
                    const QSignalBlocker blocker(action);
                    action->setChecked(!action->isChecked());
                }
                Toolbar1_ButtonClick(position);
            });
        }
        action->setObjectName(QStringLiteral("Toolbar1_%1").arg(position));
        if (QWidget *widget = Toolbar1->widgetForAction(action))
            widget->setObjectName(action->objectName());
        m_toolbarButtons[position] = action;
    }
    for (int g = 0; g < GroupCount; ++g)
        m_toolbarButtons[7 + 2 * g]->setCheckable(true);
}

QAction *KIRODA::Toolbar1Button(int position) const
{
    if (position < 1 || position > ToolbarButtonCount)
        return nullptr;
    return m_toolbarButtons[position];
}
