// The main window's handlers of the row fields: the current row T_Index and the name hints.
#include "main_window/KIRODA.h"

#include <QCheckBox>
#include <QLabel>

void KIRODA::connectFieldEntry(int i)
{
    NameBox *name = Text1[i];
    connect(name, &NameBox::gotFocus, this, [this, i] { Text1_GotFocus(i); });
    connect(name, &NameBox::hovered, this, [this, i] { Text1_MouseMove(i); });
    connect(name, &NameBox::pressed, this, [this, i] { Text1_MouseDown(i); });
    connect(name, &NameBox::rowDraggedOver, this, [this, i] { Text1_DragOver(i); });
    connect(name, &NameBox::rowDropped, this, [this, i](int source) { Text1_DragDrop(source, i); });
    // Any change of the box's state, the program's own included (the load, the deletes, a
    // drop), makes this the current row, as a click does.
    connect(Check1[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
}

void KIRODA::Text1_GotFocus(int i)
{
    T_Index = static_cast<qint16>(i);
}

void KIRODA::Check1_Click(int i)
{
    T_Index = static_cast<qint16>(i);
}

// Panel 1 shows the name under the pointer and keeps it when the pointer leaves; an empty box
// clears the panel but leaves its tooltip as it was.
void KIRODA::Text1_MouseMove(int i)
{
    const QString name = Text1[i]->text();
    if (!name.isEmpty())
        Text1[i]->setToolTip(QLatin1Char(' ') + name + QLatin1Char(' '));
    m_panels[1]->setText(name);
}
