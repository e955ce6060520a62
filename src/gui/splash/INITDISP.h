// The splash window, shown modally for five seconds at start when the logo option is on.
// Only its timer closes it: clicks, keys and the window manager cannot.
#pragma once

#include <QDialog>
#include <QTimer>

class INITDISP : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DisplayMs = 5000;

    explicit INITDISP(QWidget *parent = nullptr, int displayMs = DisplayMs);

    // Shows the window modally and returns when its timer has closed it.
    int exec() override;

    QTimer Timer1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void reject() override;
    void done(int result) override;

private:
    void Timer1_Timer();
    bool m_timerFired = false;
};
