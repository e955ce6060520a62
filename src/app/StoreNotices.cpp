/*
 * Turns the state of the settings store into Japanese message boxes. Tell_Store_Conditions shows
 * what the start found, then leaves a handler in the store that reports failed writes from then
 * on; a flag shared by both steps limits how often failures of the program's own writes are told.
 * The other two functions tell why the start cannot use the file: they only show a box, and ending
 * the program is left to the caller.
 */
#include "StoreNotices.h"

#include "feedback/MessageBoxes.h"
#include "settings/SettingsStore.h"
#include "SingleInstance.h"

#include <QDir>

#include <memory>

namespace {
const QString ReadTitle = QStringLiteral("設定確認");
const QString SaveTitle = QStringLiteral("保存確認");

// Why the file is not read: it cannot be, or it (its folder, a link on the way) is not the user's
// alone.
QString unreadableReason(const SettingsStore &store)
{
    // The refused path can be a folder or a link on the way, so it may differ from filePath(),
    // which only the general sentence at the end uses.
    const QString path = QDir::toNativeSeparators(store.refusedPath());
    switch (store.refusal()) {
    case StoreRefusal::None:
        break;
    case StoreRefusal::FileNotOwned:
        return QStringLiteral("「%1」は他のユーザーのファイルです。　").arg(path);
    case StoreRefusal::FileOpenToOthers:
        return QStringLiteral("「%1」は他のユーザーも書き換えられます。　").arg(path);
    case StoreRefusal::FolderNotOwned:
        return QStringLiteral("フォルダ「%1」は他のユーザーのフォルダです。　").arg(path);
    case StoreRefusal::FolderOpenToOthers:
        return QStringLiteral("フォルダ「%1」は他のユーザーも書き換えられます。　").arg(path);
    case StoreRefusal::LinkNotOwned:
        return QStringLiteral("「%1」は他のユーザーのシンボリックリンクです。　").arg(path);
    case StoreRefusal::BrokenLink:
        return QStringLiteral("シンボリックリンク「%1」のリンク先がありません。　").arg(path);
    }
    // Reached with StoreRefusal::None: no owner or permission is to blame, so the sentence names
    // the settings file and gives no cause.
    return QStringLiteral("「%1」を読み込めません。　")
        .arg(QDir::toNativeSeparators(store.filePath()));
}

// The start's message; empty when the file was read as it is.
QString conditionText(const SettingsStore &store)
{
    const QString file = QDir::toNativeSeparators(store.filePath());
    // Readable leaves the switch for the empty string, which Tell_Store_Conditions takes as "show
    // no box".
    switch (store.fileCondition()) {
    case FileCondition::Readable:
        break;
    case FileCondition::KeptAside:
        return QStringLiteral(
                   "設定ファイルを読み込めませんでした。　\n元のファイルは「%1」に保存しました。　")
            .arg(QDir::toNativeSeparators(store.unreadableCopyPath()));
    case FileCondition::Unreadable:
        return QStringLiteral("設定ファイルを読み込めませんでした。　\n%1\n"
                              "既定の設定で起動します。設定は保存されません。　")
            .arg(unreadableReason(store));
    case FileCondition::NotKeptAside:
        return QStringLiteral("設定ファイルを読み込めませんでした。　\n"
                              "「%1」の控えを作れないため、設定は保存されません。　")
            .arg(file);
    }
    return QString();
}

QString failureText(WriteFailure failure, const QString &filePath)
{
    const QString file = QDir::toNativeSeparators(filePath);
    // Busy alone has a cause worth naming; every other failure gets the general sentence below.
    if (failure == WriteFailure::Busy)
        return QStringLiteral(
                   "設定を保存できませんでした。　\n「%1」は他のプログラムが使用中です。　")
            .arg(file);
    return QStringLiteral("設定を保存できませんでした。　\n「%1」に書き込めません。　").arg(file);
}
} // namespace

void Tell_Store_Conditions(SettingsStore &store, MessageBoxes &boxes)
{
    // Whether the user has heard that the program's own writes do not reach the disk.
    auto programWritesTold = std::make_shared<bool>(false);
    // The flag follows writable(), not the mere fact that a box was shown: after a file was kept
    // aside and the store can still write, the first failed program write is still told.
    if (const QString text = conditionText(store); !text.isEmpty()) {
        boxes.inform(nullptr, text, ReadTitle, BoxIcon::Exclamation);
        *programWritesTold = !store.writable();
    }
    // The handler outlives this call, so it holds the flag through a shared_ptr and the path as a
    // copy. The boxes are held by reference and must live as long as the store can call it.
    store.setWriteFailureHandler([&boxes, programWritesTold, path = store.filePath()](
                                     WriteFailure failure, SaveOrigin origin) {
        // Two failed program writes in a row give one box: the first sets the flag, the second
        // returns. Other origins neither read nor set it.
        if (origin == SaveOrigin::Program) {
            if (*programWritesTold)
                return;
            *programWritesTold = true;
        }
        boxes.inform(nullptr, failureText(failure, path), SaveTitle, BoxIcon::Exclamation);
    });
}

void Tell_Store_In_Use(const QString &storePath, const StoreHolder &holder, MessageBoxes &boxes)
{
    QString text = QStringLiteral("設定ファイル「%1」は他の Kiroda が使用中です。　\n")
                       .arg(QDir::toNativeSeparators(storePath));
    // A pid of 0 or less means no known holder, and the text then goes without this line. The host
    // is named only when it is another computer, since a process number means nothing there
    // without it.
    if (holder.pid > 0 && !holder.onThisComputer())
        text += QStringLiteral("使用中のプログラム：コンピュータ「%1」のプロセス %2　\n")
                    .arg(holder.host)
                    .arg(holder.pid);
    else if (holder.pid > 0)
        text += QStringLiteral("使用中のプログラム：プロセス %1（応答がありません）　\n")
                    .arg(holder.pid);
    text += QStringLiteral("この Kiroda は終了します。　");
    boxes.inform(nullptr, text, ReadTitle, BoxIcon::Exclamation);
}

void Tell_Store_Lock_Untrusted(const QString &storePath, const QString &lockPath,
                               MessageBoxes &boxes)
{
    // Both paths go into one arg() call, which fills the places in a single pass: a "%2" inside
    // the first path stays as it is.
    const QString text =
        QStringLiteral(
            "設定ファイル「%1」は使用できません。　\n「%2」は他のユーザーのファイルです。"
            "　\nこの Kiroda は終了します。　")
            .arg(QDir::toNativeSeparators(storePath), QDir::toNativeSeparators(lockPath));
    boxes.inform(nullptr, text, ReadTitle, BoxIcon::Exclamation);
}
