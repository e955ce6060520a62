// The about box "ﾊﾞｰｼﾞｮﾝ情報": product name, version, the author's mail and web links and OK.
// Opened modally by the main window's About command; made afresh for every opening.
#pragma once

#include "AppContext.h"

#include <QColor>
#include <QDialog>
#include <QLine>
#include <QList>

#include <array>

class LinkLabel;
class QLabel;
class QPushButton;

class INFO_VER : public QDialog
{
    Q_OBJECT
public:
    static constexpr int FirstLink = 10; // Label1(10) "E-Mail Address：" ... Label1(14) the path
    static constexpr int LastLink = 14;
    static const QColor PaleGreen;
    static const QColor BrightGreen;

    explicit INFO_VER(const AppContext &context, QWidget *parent = nullptr);

    // The link label of the index, 10 to 14; nullptr for any other index.
    QLabel *Label1(int index) const;
    QPushButton *Command1 = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Label1_MouseMove(int index);
    void Label1_Click(int index);
    void Form_MouseMove();
    void Command1_Click();

    void lightUp(int first, int last);
    bool onFrame(QPoint pos) const;

    AppContext m_context;
    std::array<LinkLabel *, LastLink - FirstLink + 1> m_links{};
    QList<QLine> m_frameLines; // pixels
};
