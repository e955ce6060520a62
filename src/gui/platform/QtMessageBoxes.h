// Message boxes shown with QMessageBox, in the system's style.
#pragma once

#include "feedback/MessageBoxes.h"

class QtMessageBoxes final : public MessageBoxes
{
public:
    BoxAnswer show(QObject *owner, const BoxRequest &request) override;
};
