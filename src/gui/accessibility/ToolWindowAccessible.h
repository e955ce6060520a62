// What screen readers are told a window of ours is that stands by the main window without being
// a QDialog (ﾈｯﾄﾜｰｸ情報確認, 電源状態確認): a dialog, named by its title. Qt gives a plain QWidget
// the role of a client area (AT-SPI "filler"), which readers do not announce as a window.
#pragma once

#include <QAccessibleWidget>

class ToolWindowAccessible final : public QAccessibleWidget
{
public:
    explicit ToolWindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Dialog)
    {}
};
