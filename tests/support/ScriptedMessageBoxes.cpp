/*
 * Each box is recorded before its nested action runs and before its own answer is taken, so boxes
 * opened by that action come later in the list but take their queued answers first.
 */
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
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return request.buttons == BoxButtons::YesNoCancel ? BoxAnswer::Yes : BoxAnswer::Ok;
}

QStringList ScriptedMessageBoxes::texts() const
{
    QStringList result;
    for (const Shown &s : m_shown)
        result.append(s.request.text);
    return result;
}
