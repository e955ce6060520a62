// The author's mail address and web page, chosen when the program is built (CMake cache
// variables KIRODA_AUTHOR_MAIL_ADDRESS and KIRODA_AUTHOR_WEB_PAGE), and how the about box
// splits the web page over two link labels.
#pragma once

#include <QString>

QString Author_Mail_Address();
QString Author_Web_Page();

// The web page address cut after its host: "https://www.example.org/" and "kiroda/". An address
// without a path is all host part; the path part is then empty.
QString Web_Page_Host_Part(const QString &page);
QString Web_Page_Path_Part(const QString &page);
