#include "design/WindowChores.h"

#include "design/DesignColours.h"
#include "design/DesignFonts.h"
#include "design/Twips.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void Centre_Window(QWidget *window, CentreOn area)
{
    const QScreen *screen = window->parentWidget() ? window->parentWidget()->screen()
                                                   : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry(); // the frame's size as far as it is known yet
    frame.moveCenter(area == CentreOn::Screen ? screen->geometry().center()
                                              : screen->availableGeometry().center());
    // For a window, move() places the corner of the frame, not of the contents, so it takes the
    // frame's corner.
    window->move(frame.topLeft());
}

void Paint_Grey_Background(QWidget *widget)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, DesignColour::Grey);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void Make_Button_Row(QWidget *parent, std::span<const ButtonDesign> designs, int top,
                     std::span<QPushButton *> buttons, const std::function<void(int)> &onClick)
{
    Q_ASSERT(designs.size() == buttons.size());
    const QFont font = Design_Font(DesignFace::UiGothic, 9);
    for (int i = 0; i < static_cast<int>(designs.size()); ++i) {
        auto *button = new QPushButton(QString::fromUtf16(designs[i].caption), parent);
        button->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        button->setToolTip(QString::fromUtf16(designs[i].toolTip));
        button->setFont(font);
        button->setGeometry(Twips::rect(designs[i].left, top, designs[i].width, 300));
        QObject::connect(button, &QPushButton::clicked, parent, [onClick, i] { onClick(i); });
        buttons[i] = button;
    }
}
