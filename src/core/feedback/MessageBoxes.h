// The one way the program shows a message box. Windows and commands call a MessageBoxes;
// the program uses the Qt one (QtMessageBoxes), tests a scripted one that answers and records.
#pragma once

#include <QString>

class QObject;

enum class BoxIcon
{
    None,
    Question,
    Exclamation,
    Information,
    Stop
};
enum class BoxButtons
{
    Ok,
    OkCancel,
    YesNoCancel // はい, いいえ and キャンセル; はい is the default
};
enum class BoxAnswer
{
    Ok,
    Cancel,
    Yes,
    No
};

struct BoxRequest
{
    QString text;
    QString title; // the application title (KIRODA) when empty
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    bool cancelIsDefault = false; // OK (はい) is the default button unless this is set
};

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Modal: returns when the user has answered. owner is the window the box belongs to.
    virtual BoxAnswer show(QObject *owner, const BoxRequest &request) = 0;

    // Shorthands for the common boxes.
    void inform(QObject *owner, const QString &text, const QString &title, BoxIcon icon)
    {
        show(owner, BoxRequest{text, title, icon, BoxButtons::Ok});
    }
    bool confirm(QObject *owner, const QString &text, const QString &title)
    {
        return show(owner, BoxRequest{text, title, BoxIcon::Question, BoxButtons::OkCancel}) ==
               BoxAnswer::Ok;
    }
};
