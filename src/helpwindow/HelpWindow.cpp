#include "HelpWindow.h"

#include "design/DesignFonts.h"
#include "design/WindowChores.h"
#include "help/HelpFileNames.h"
#include "HelpBrowser.h"

#include <QAction>
#include <QApplication>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

HelpWindow::HelpWindow(QHelpEngine *engine, QWidget *parent)
    : QMainWindow(parent), m_engine(engine), m_tabs(new QTabWidget), m_keyword(new QLineEdit),
      m_browser(new HelpBrowser(engine))
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Kiroda ヘルプ"));
    setFont(Design_Font(DesignFace::UiGothic, 9.75));
    // Like the system's help viewer, the window belongs to the program's windows without
    // keeping the program running once they are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_engine->setParent(this);

    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    contents->setHeaderHidden(true);
    contents->setUniformRowHeights(true);
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);
    // One click on an entry shows its page, whatever the style's activation gesture is.
    connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (const QHelpContentItem *item = m_engine->contentModel()->contentItemAt(index))
            showPage(item->url());
    });
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        m_engine->contentWidget()->expandAll();
        selectInContents(m_browser->source());
    });

    auto *indexPage = new QWidget;
    auto *indexLayout = new QVBoxLayout(indexPage);
    auto *keywordLabel = new QLabel(QStringLiteral("キーワードを入力してください(&W)："));
    keywordLabel->setBuddy(m_keyword);
    m_keyword->setObjectName(QStringLiteral("helpKeyword"));
    m_keyword->setClearButtonEnabled(true);
    m_keyword->installEventFilter(this);
    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("helpIndex"));
    indexLayout->addWidget(keywordLabel);
    indexLayout->addWidget(m_keyword);
    indexLayout->addWidget(index);
    connect(m_keyword, &QLineEdit::textChanged, index,
            [index](const QString &text) { index->filterIndices(text); });
    connect(m_keyword, &QLineEdit::returnPressed, this, [this, index] {
        if (m_indexReady)
            index->activateCurrentItem();
        else
            m_enterWhileIndexing = true; // shown as soon as the index is there
    });
    // The index is made in the background after the window opens (and made again when the
    // engine wants); what was typed meanwhile applies to it once it is there.
    QHelpIndexModel *keywords = m_engine->indexModel();
    connect(keywords, &QHelpIndexModel::indexCreationStarted, this,
            [this] { m_indexReady = false; });
    connect(keywords, &QHelpIndexModel::indexCreated, this, [this, index] {
        m_indexReady = true;
        index->filterIndices(m_keyword->text());
        if (std::exchange(m_enterWhileIndexing, false))
            index->activateCurrentItem();
    });
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &document, const QString &) { showPage(document.url); });
    // Every keyword of the file names one page; should one ever name several, the first is
    // as good a page as any.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &documents, const QString &) {
                if (!documents.isEmpty())
                    showPage(documents.first().url);
            });

    m_tabs->setObjectName(QStringLiteral("helpTabs"));
    m_tabs->addTab(contents, QStringLiteral("目次(&C)"));
    m_tabs->addTab(indexPage, QStringLiteral("キーワード(&K)"));

    auto *splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::selectInContents);

    QToolBar *tools = addToolBar(QStringLiteral("ヘルプ"));
    tools->setObjectName(QStringLiteral("helpTools"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                                     QStringLiteral("戻る"), m_browser, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("helpBack"));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction *forward = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                        QStringLiteral("進む"), m_browser, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("helpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    QAction *home =
        tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("ホーム"),
                         this, [this] { showPage(startPage()); });
    home->setObjectName(QStringLiteral("helpHome"));
    auto *close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    resize(920, 640);
    Centre_Window(this, CentreOn::WorkArea);
    showPage(startPage());
}

void HelpWindow::showContentsView()
{
    m_tabs->setCurrentIndex(ContentsTab);
    present();
    m_engine->contentWidget()->setFocus();
}

void HelpWindow::showIndexView()
{
    m_tabs->setCurrentIndex(IndexTab);
    m_keyword->clear();
    present();
    m_keyword->setFocus();
}

void HelpWindow::showTopic(int topicId)
{
    const QUrl page = topicPage(topicId);
    showPage(page.isEmpty() ? startPage() : page);
    m_tabs->setCurrentIndex(ContentsTab);
    present();
    m_browser->setFocus();
}

QUrl HelpWindow::startPage() const
{
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(HelpFile::namespaceName());
    url.setPath(QLatin1Char('/') + HelpFile::virtualFolder() + QLatin1Char('/') +
                HelpFile::startPage());
    return url;
}

QUrl HelpWindow::topicPage(int topicId) const
{
    // The topic numbers are the keyword ids of the help file (resources/help/kiroda.qhp).
    const QList<QHelpLink> links = m_engine->documentsForIdentifier(QString::number(topicId));
    return links.isEmpty() ? QUrl() : links.first().url;
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow and page keys in the keyword field walk the keyword list, as in the index of
    // any help viewer, while the typing stays in the field.
    if (watched == m_modalDialog && event->type() == QEvent::Hide)
        leaveModalDialog();
    if (watched == m_keyword && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(m_engine->indexWidget(), event);
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::showPage(const QUrl &url)
{
    if (url == m_browser->source())
        return; // the same page twice would only fill the history
    m_browser->setSource(url);
}

void HelpWindow::selectInContents(const QUrl &url)
{
    QHelpContentWidget *contents = m_engine->contentWidget();
    const QModelIndex item = contents->indexOf(url);
    if (item.isValid())
        contents->setCurrentIndex(item);
}

void HelpWindow::present()
{
    followModalDialog();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpWindow::followModalDialog()
{
    // While a modal dialog runs (the calendar), every window outside it is blocked; the help
    // opened from it would show but not scroll or follow links. So the window is lent to the
    // dialog as a window of its own, and handed back when the dialog closes.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == this || modal == m_modalDialog)
        return;
    const QRect place = geometry();
    setParent(modal, windowFlags());
    setGeometry(place);
    m_modalDialog = modal;
    modal->installEventFilter(this);
}

void HelpWindow::leaveModalDialog()
{
    m_modalDialog->removeEventFilter(this);
    m_modalDialog = nullptr;
    const bool wasVisible = isVisible();
    const QRect place = geometry();
    setParent(nullptr, windowFlags());
    setGeometry(place);
    if (wasVisible)
        show();
}
