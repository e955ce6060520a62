// A help viewer for tests: shows nothing and records every call (view, owner, topic number).
#pragma once

#include "help/HelpViewer.h"

#include <QList>

class QWidget;

class RecordingHelpViewer final : public HelpViewer
{
public:
    enum class View
    {
        Index,
        Contents,
        Topic
    };

    struct Call
    {
        View view;
        QWidget *owner = nullptr;
        int topicId = 0; // the topic number asked for; 0 for the index and the contents
    };

    void Show_Index(QWidget *owner) override { m_calls.append({View::Index, owner, 0}); }
    void Show_Contents(QWidget *owner) override { m_calls.append({View::Contents, owner, 0}); }
    void Show_Topic(QWidget *owner, int topicId) override
    {
        m_calls.append({View::Topic, owner, topicId});
    }

    const QList<Call> &calls() const { return m_calls; }
    // The last call; check calls() is not empty first.
    const Call &last() const { return m_calls.last(); }
    void clear() { m_calls.clear(); }

private:
    QList<Call> m_calls;
};
