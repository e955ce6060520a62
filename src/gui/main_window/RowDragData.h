// The data a dragged name box carries: the window and the row it comes from, under a MIME type
// of the program's own. Only a row of the same window is dropped onto the roster: text dragged
// from elsewhere, or a row of another copy of the program, is not.
#pragma once

#include <QMimeData>

#include <optional>

class QWidget;

inline const QString RowDragMimeType = QStringLiteral("application/x-kiroda-row");

// Mime data for a drag of row i of the window.
QMimeData *Make_Row_Drag_Data(const QWidget *window, int i);
// Whether the data is a dragged row (of any window of ours).
bool Is_Row_Drag(const QMimeData *data);
// The dragged row, when the data holds a row 0 to 29 of this window.
std::optional<int> Row_Of_Drag(const QMimeData *data, const QWidget *window);
