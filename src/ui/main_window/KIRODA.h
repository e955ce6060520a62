// The main window "Kiroda for Windows".
#pragma once

#include "ui/AppContext.h"

#include <QMainWindow>

class KIRODA : public QMainWindow
{
    Q_OBJECT
public:
    explicit KIRODA(const AppContext &context, QWidget *parent = nullptr);

private:
    AppContext m_context;
};
