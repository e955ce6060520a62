// The drag icon of the name boxes: the picture that follows the pointer while a row is dragged.
// It starts as the built-in picture and is replaced by "DRAG.ICO" (over a name box, the drop
// will be taken) or "DRAG2.ICO" (over the background or a frame), read from the program's own
// folder (its real path: the installed program is started through a link in /usr/bin).
#pragma once

#include <QPixmap>
#include <QString>

class DragIcons
{
public:
    // Names of the pictures, as currentName() gives them.
    static inline const QString BuiltIn = QStringLiteral("built-in");
    static inline const QString DropHere = QStringLiteral("DRAG.ICO");
    static inline const QString NoDrop = QStringLiteral("DRAG2.ICO");

    DragIcons();

    // Reads the icon file of that name from the icons' folder and makes it the drag icon.
    // A file that is missing or cannot be read leaves the icon in use as it is.
    void takeFile(const QString &fileName);
    // The folder the files are read from; the program's own until a test points elsewhere.
    void lookIn(const QString &folder) { m_folder = folder; }

    const QPixmap &current() const { return m_current; }
    const QString &currentName() const { return m_currentName; }

private:
    QPixmap m_current;
    QString m_currentName;
    QString m_folder;
};
