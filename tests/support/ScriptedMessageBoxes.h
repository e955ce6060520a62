// Message boxes for tests: answered from a queue and recorded. With the queue empty, a box is
// answered OK (はい where it has はい, いいえ and キャンセル: the default button).
#pragma once

#include "feedback/MessageBoxes.h"

#include <functional>
#include <QList>

class ScriptedMessageBoxes final : public MessageBoxes
{
public:
    struct Shown
    {
        BoxRequest request;
        QObject *owner = nullptr;
    };

    BoxAnswer show(QObject *owner, const BoxRequest &request) override;

    void setNextAnswer(BoxAnswer answer) { m_answers.append(answer); }
    // Runs while a box is "open", before it is answered (to start nested work, say).
    void setWhileOpen(std::function<void(const BoxRequest &)> action)
    {
        m_whileOpen = std::move(action);
    }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

private:
    QList<BoxAnswer> m_answers;
    QList<Shown> m_shown;
    std::function<void(const BoxRequest &)> m_whileOpen;
};
