// Qt's own texts in Japanese, the language of the whole program: the text boxes' context menus,
// the tab bars' scroll buttons (what a screen reader speaks), the standard dialogs' buttons.
#pragma once

// Installs Qt's Japanese catalogue (qtbase_ja, from qt6-translations-l10n, in Qt's translations
// folder) whatever the user's locale. Widgets take their texts when they are made, so this runs
// before the first window. False when the catalogue is not installed: Qt's texts stay English.
bool Load_Qt_Translations();
