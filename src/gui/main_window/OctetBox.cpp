// An octet box: the length limit and the input method shut off from the start.
#include "main_window/OctetBox.h"

#include "roster/HostRoster.h"

OctetBox::OctetBox(QWidget *parent) : FieldBox(parent)
{
    setMaxLength(HostRoster::OctetMaxLength);
    // An octet is typed as plain characters; an input method is never of use here.
    shutOffInputMethod();
}
