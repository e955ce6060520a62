// Texts of the user's (computer and group names, stored dates and times) and of the system
// (adapter names and addresses) shown as the characters they are. Qt reads a tooltip or a label
// text that looks like markup ("<b>", "a<br>b", "&lt;") as rich text, and an '&' in a caption as
// the mark of an access key. Labels that show such texts are set to plain text where they are made.
#pragma once

class QHelpEvent;
class QRect;
class QString;
class QWidget;

// The caption that shows text as it is: each '&' doubled, so that none marks an access key.
QString Caption_As_Typed(const QString &text);

// From now on the widget's tip shows its tooltip's characters as they are, whatever the tooltip
// holds when the tip opens, blanks and line breaks where they stand. The tooltip itself keeps the
// text as typed: it is what a screen reader reads, too.
void Show_Tooltip_As_Typed(QWidget *widget);

// Opens the widget's tip for a tooltip request, showing text as it is. The tip closes when the
// pointer leaves area (in the widget's coordinates; an empty area: when it leaves the widget).
void Show_Tip_As_Typed(QWidget *widget, const QHelpEvent &help, const QString &text,
                       const QRect &area);
