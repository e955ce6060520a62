// The Edit menu's commands on the roster: cut, copy and paste of the current row's name through
// the clipboard, deleting the current row and deleting all rows, by OptInfo_Del.
#include "main_window/EditCommands.h"

#include "feedback/MessageBoxes.h"
#include "main_window/RosterRows.h"
#include "settings/SettingReaders.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
QString deleteQuestion(DeleteMode mode, bool all)
{
    const QString what = mode == DeleteMode::NameAndMac
                             ? QStringLiteral("「ｺﾝﾋﾟｭｰﾀ名」 及び 「MACｱﾄﾞﾚｽ」")
                         : mode == DeleteMode::NameOnly ? QStringLiteral("「ｺﾝﾋﾟｭｰﾀ名」")
                                                        : QStringLiteral("「MACｱﾄﾞﾚｽ」");
    return (all ? QStringLiteral("全ての ") : QStringLiteral("当該の ")) + what +
           QStringLiteral(" を削除しますか？　");
}

bool confirmDelete(MessageBoxes &boxes, QObject *owner, DeleteMode mode, bool all)
{
    const BoxRequest question{deleteQuestion(mode, all), QStringLiteral("削除確認"),
                              BoxIcon::Question, BoxButtons::OkCancel};
    return boxes.show(owner, question) == BoxAnswer::Ok;
}
} // namespace

EditCommands::EditCommands(RosterRows &rows, const LoadedSettings &settings, MessageBoxes &boxes,
                           QWidget *owner)
    : m_rows(rows), m_settings(settings), m_boxes(boxes), m_owner(owner)
{}

// Always the name box of the current row and the selection it keeps, whichever box has the
// focus: the shortcuts are the menu's, so they reach here from an octet box too.
void EditCommands::mnuEditCutCopyPaste_Click(int index)
{
    const int row = m_rows.T_Index();
    if (index < 0 || index > 2 || row < 0 || row >= SlotCount || !clipboard)
        return;
    NameBox *name = m_rows.Text1[row];
    switch (index) {
    case 0: // cut: only what reached the clipboard leaves the box
        if (clipboard->writeText(name->keptSelectedText()))
            name->replaceKeptSelection(QString());
        break;
    case 1: // copy
        clipboard->writeText(name->keptSelectedText());
        break;
    case 2: // paste: an empty clipboard removes the selection
        if (const std::optional<QString> text = clipboard->readText())
            name->replaceKeptSelection(*text);
        break;
    }
}

void EditCommands::mnuEditDelete_Click()
{
    const int r = m_rows.T_Index();
    if (r < 0 || r >= SlotCount)
        return;
    // Unticked before the question, whatever the answer.
    m_rows.Check1[r]->setChecked(false);
    const DeleteMode mode = Delete_Mode(m_settings.OptInfo_Del);
    if (!confirmDelete(m_boxes, m_owner, mode, false))
        return;
    if (mode != DeleteMode::MacOnly)
        m_rows.Text1[r]->clear();
    if (mode != DeleteMode::NameOnly) {
        for (int j = 0; j < OctetCount; ++j)
            m_rows.Octet[j][r]->clear();
    }
}

void EditCommands::mnuEditAllDelete_Click()
{
    const DeleteMode mode = Delete_Mode(m_settings.OptInfo_Del);
    if (!confirmDelete(m_boxes, m_owner, mode, true))
        return; // nothing changes, no check box either
    for (int i = 0; i < SlotCount; ++i) {
        // In MAC-only mode the check boxes keep their state.
        if (mode != DeleteMode::MacOnly) {
            m_rows.Check1[i]->setChecked(false);
            m_rows.Text1[i]->clear();
        }
        if (mode != DeleteMode::NameOnly) {
            for (int j = 0; j < OctetCount; ++j)
                m_rows.Octet[j][i]->clear();
        }
    }
}
