// The drag icon and its files.
#include "main_window/DragIcons.h"

#include "design/Pictures.h"

#include <QCoreApplication>
#include <QDir>

DragIcons::DragIcons()
    : m_current(QPixmap::fromImage(Read_Picture(QStringLiteral(":/drag/drag.png")))),
      m_currentName(BuiltIn), m_folder(QCoreApplication::applicationDirPath())
{}

// Read at every drag-over: a file put beside the program (or fixed) shows at the next one.
void DragIcons::takeFile(const QString &fileName)
{
    const QPixmap picture(QDir(m_folder).filePath(fileName));
    if (picture.isNull())
        return;
    m_current = picture;
    m_currentName = fileName;
}
