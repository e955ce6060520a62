// Qt's own texts in Japanese: once the start-up has loaded Qt's catalogue, a name box's context
// menu and the settings dialog's tab bar speak Japanese, and not one of the program's own texts
// (captions, menus and their shortcuts, tooltips, names read out) changes.
#include "main_window/MainWindowFixture.h"
#include "QtTranslations.h"
#include "settings_dialog/DesignTabWidget.h"
#include "settings_dialog/SETTEI.h"
#include "support/FakeMainWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// Every text a window shows or has read out, named by its object: captions, tooltips,
// accessible names, menu and toolbar entries with their shortcuts. The tab bars' own scroll
// buttons are Qt's, not the program's.
QStringList Texts_Of(QWidget *window)
{
    QStringList texts;
    const auto add = [&texts](const QObject *object, const char *what, const QString &text) {
        if (!text.isEmpty())
            texts
                << QStringLiteral("%1 %2 %3").arg(object->objectName(), QLatin1String(what), text);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (qobject_cast<QTabBar *>(w->parentWidget()) && qobject_cast<QToolButton *>(w))
            continue;
        add(w, "title", w->windowTitle());
        add(w, "tip", w->toolTip());
        add(w, "name", w->accessibleName());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, "text", label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, "text", button->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, "text", group->title());
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, "tab", tabs->tabText(i));
        for (const QAction *action : w->actions()) {
            add(action, "action", action->text());
            add(action, "tip", action->toolTip());
            add(action, "keys", action->shortcut().toString(QKeySequence::NativeText));
        }
    }
    return texts;
}

QStringList Texts_Of_Windows()
{
    MainWindowFixture main;
    KIRODA &w = main.start();
    QStringList texts = Texts_Of(&w);
    TestContext ctx;
    ctx.readSettings();
    FakeMainWindow owner(ctx.context, &ctx.roster);
    auto *dialog = new SETTEI(ctx.context, &owner, &owner);
    texts << Texts_Of(dialog);
    delete dialog;
    return texts;
}

QStringList Entries_Of(const QMenu &menu)
{
    QStringList entries;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0); // without its keys
    return entries;
}
} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void qtTextsAreJapaneseAndTheProgramsStay();
    void loadingTwiceKeepsOneCatalogue();
};

void TestQtTranslations::initTestCase()
{
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    if (!QFile::exists(catalogue))
        QSKIP(qPrintable(catalogue + QStringLiteral(" is missing (qt6-translations-l10n)")));
}

void TestQtTranslations::qtTextsAreJapaneseAndTheProgramsStay()
{
    // The user's locale does not matter: the program speaks Japanese on any desktop.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList before = Texts_Of_Windows();
    QVERIFY(before.size() > 100);

    QVERIFY(Load_Qt_Translations());
    QCOMPARE(Texts_Of_Windows(), before);

    MainWindowFixture main;
    KIRODA &w = main.start();
    const std::unique_ptr<QMenu> menu(w.Text1[0]->createStandardContextMenu());
    // Qt 6.4's own words, its mnemonics included.
    QCOMPARE(Entries_Of(*menu),
             (QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)",
                          "貼り付け(&P)", "削除", "すべてを選択"}));

    TestContext ctx;
    ctx.readSettings();
    FakeMainWindow owner(ctx.context, &ctx.roster);
    const std::unique_ptr<SETTEI> dialog(new SETTEI(ctx.context, &owner, &owner));
    QStringList scrollButtons;
    const auto *bar = dialog->SSTab1->findChild<QTabBar *>();
    QVERIFY(bar);
    for (const QToolButton *button :
         bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        scrollButtons << button->accessibleName();
    scrollButtons.sort();
    QCOMPARE(scrollButtons, (QStringList{"右へスクロール", "左へスクロール"}));
}

void TestQtTranslations::loadingTwiceKeepsOneCatalogue()
{
    QVERIFY(Load_Qt_Translations());
    QVERIFY(Load_Qt_Translations());
    QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"),
             QStringLiteral("すべてを選択"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
