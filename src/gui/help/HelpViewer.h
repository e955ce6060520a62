// The help viewer: the program's help file shown at its index, its contents or a topic number.
#pragma once

class QWidget;

class HelpViewer
{
public:
    // Topic numbers of the help file.
    static constexpr int TopicEnvironmentTab = 10027; // settings dialog, tab 環境設定
    static constexpr int TopicInitialTab = 10028;     // settings dialog, tab 初期設定
    static constexpr int TopicNetworkInfo = 10040;    // network information window
    static constexpr int TopicPowerState = 10041;     // power state window
    static constexpr int TopicDestination = 10042;    // 送信先の設定, a computer's reach

    virtual ~HelpViewer() = default;
    // The index, with an empty keyword field.
    virtual void Show_Index(QWidget *owner) = 0;
    virtual void Show_Contents(QWidget *owner) = 0;
    virtual void Show_Topic(QWidget *owner, int topicId) = 0;
};
