#include "support/ScriptedMessageBoxes.h"

#include <QStringList>

BoxAnswer ScriptedMessageBoxes::show(QObject *owner, const BoxRequest &request)
{
    m_shown.append(Shown{request, owner});
    if (m_whileOpen) {
        auto action = std::move(m_whileOpen); // one nested action, not one per nested box
        m_whileOpen = nullptr;
        action(request);
    }
    return m_answers.isEmpty() ? BoxAnswer::Ok : m_answers.takeFirst();
}

QStringList ScriptedMessageBoxes::texts() const
{
    QStringList result;
    for (const Shown &s : m_shown)
        result.append(s.request.text);
    return result;
}
