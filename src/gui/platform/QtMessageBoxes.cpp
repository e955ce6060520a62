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
    QWidget *parent = qobject_cast<QWidget *>(owner);
    QMessageBox box(qtIcon(request.icon),
                    request.title.isEmpty() ? Application_Name() : request.title, request.text,
                    QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = nullptr;
    if (request.buttons == BoxButtons::OkCancel) {
        cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(request.cancelIsDefault && cancel ? cancel : ok);
    box.exec();
    return box.clickedButton() == ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
}
