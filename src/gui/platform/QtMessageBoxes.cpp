/*
 * Shows a message request as a modal QMessageBox and turns the button clicked into a BoxAnswer.
 * Each button is stored beside its answer as it is added, and after exec the clicked button is
 * looked up in those pairs. The order of adding matters, since the first and last entries decide
 * what Enter and Esc do.
 */
#include "platform/QtMessageBoxes.h"

#include "system/ProgramIdentity.h"

#include <QMessageBox>
#include <QPushButton>

static QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Stop:
        return QMessageBox::Critical;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

BoxAnswer QtMessageBoxes::show(QObject *owner, const BoxRequest &request)
{
    // An owner that is null or no widget gives a box without a parent.
    QWidget *parent = qobject_cast<QWidget *>(owner);
    QMessageBox box(qtIcon(request.icon),
                    request.title.isEmpty() ? Application_Name() : request.title, request.text,
                    QMessageBox::NoButton, parent);
    // The first button is the default one (Enter); the last, where there are several, Esc's.
    QList<std::pair<QPushButton *, BoxAnswer>> buttons;
    const auto add = [&](const QString &caption, QMessageBox::ButtonRole role, BoxAnswer answer) {
        buttons.append({box.addButton(caption, role), answer});
    };
    switch (request.buttons) {
    case BoxButtons::Ok:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, BoxAnswer::Ok);
        break;
    case BoxButtons::OkCancel:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, BoxAnswer::Ok);
        add(QStringLiteral("キャンセル"), QMessageBox::RejectRole, BoxAnswer::Cancel);
        break;
    case BoxButtons::YesNoCancel:
        add(QStringLiteral("はい"), QMessageBox::YesRole, BoxAnswer::Yes);
        add(QStringLiteral("いいえ"), QMessageBox::NoRole, BoxAnswer::No);
        add(QStringLiteral("キャンセル"), QMessageBox::RejectRole, BoxAnswer::Cancel);
        break;
    }
    // A message may carry the user's own texts (a group name, a file's path): shown as typed.
    box.setTextFormat(Qt::PlainText);
    // With OK alone the first and last button are the same, so Esc answers Ok.
    box.setEscapeButton(buttons.last().first);
    // For the three-button set cancelIsDefault puts Enter on キャンセル, not on いいえ.
    box.setDefaultButton(request.cancelIsDefault ? buttons.last().first : buttons.first().first);
    box.exec();
    for (const auto &[button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when the box ended without a click on a listed button, which then counts as a
    // cancel.
    return BoxAnswer::Cancel;
}
