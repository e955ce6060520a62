/*
 * Names and titles the main window, which keeps the context as a member.
 */
#include "ui/main_window/KIRODA.h"

KIRODA::KIRODA(const AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("KIRODA"));
    setWindowTitle(QStringLiteral("Kiroda for Windows"));
}
