// The help window: the contents and the keyword index of the help file on the left, the page
// on the right. One window per process; QtHelpViewer makes it and brings it to the front.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

class HelpBrowser;
class QHelpEngine;
class QLineEdit;
class QTabWidget;

class HelpWindow final : public QMainWindow
{
    Q_OBJECT
public:
    // Tabs of the left side, in their order.
    enum Tab
    {
        ContentsTab = 0,
        IndexTab = 1
    };

    // Takes the engine over (it becomes a child of the window).
    explicit HelpWindow(QHelpEngine *engine, QWidget *parent = nullptr);

    // The three views the program asks for.
    void showContentsView();
    void showIndexView();        // the keyword field empty, the keyboard focus in it
    void showTopic(int topicId); // the topic's page; an unknown number gives the start page

    QUrl startPage() const;
    QUrl topicPage(int topicId) const; // empty when the help file has no such topic
    QHelpEngine *engine() const { return m_engine; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(const QUrl &url);
    void selectInContents(const QUrl &url);
    void present();
    void followModalDialog();
    void leaveModalDialog();

    QHelpEngine *m_engine;
    QTabWidget *m_tabs;
    QLineEdit *m_keyword;
    HelpBrowser *m_browser;
    bool m_indexReady = false;         // the keyword index is made and shown
    bool m_enterWhileIndexing = false; // Enter came before it was
    QPointer<QWidget> m_modalDialog;   // the modal dialog the window is lent to while it is open
};
