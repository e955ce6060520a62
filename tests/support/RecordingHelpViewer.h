// A help viewer for tests: shows nothing and records every call (view, owner, topic number).
#pragma once

#include "help/HelpViewer.h"

#include <QList>
#include <QPair>
#include <QStringList>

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
    // The topic calls alone: owner and topic number.
    QList<QPair<QWidget *, int>> topics() const
    {
        QList<QPair<QWidget *, int>> topics;
        for (const Call &call : m_calls) {
            if (call.view == View::Topic)
                topics.append({call.owner, call.topicId});
        }
        return topics;
    }
    // Each call in words: "index", "contents", "topic 10027".
    QStringList described() const
    {
        QStringList words;
        for (const Call &call : m_calls) {
            words << (call.view == View::Index      ? QStringLiteral("index")
                      : call.view == View::Contents ? QStringLiteral("contents")
                                                    : QStringLiteral("topic %1").arg(call.topicId));
        }
        return words;
    }
    // The last call; check calls() is not empty first.
    const Call &last() const { return m_calls.last(); }
    void clear() { m_calls.clear(); }

private:
    QList<Call> m_calls;
};
