// An octet box of a roster row (Text2 to Text7): two characters at most, whichever way the text
// arrives (QLineEdit's maxLength cuts typing, paste and setText alike), and never any composed
// input.
#pragma once

#include "main_window/FieldBox.h"

class OctetBox : public FieldBox
{
    Q_OBJECT
public:
    explicit OctetBox(QWidget *parent = nullptr);
};
