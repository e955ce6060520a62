// Message boxes shown with QMessageBox, in the system's style.
#pragma once

#include "ui/platform/core/MessageBoxes.h"

class QtMessageBoxes final : public MessageBoxes
{
public:
    BoxAnswer show(QObject *owner, const BoxRequest &request) override;
};
