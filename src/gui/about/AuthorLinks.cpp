#include "about/AuthorLinks.h"

#include "BuildSettings.h"

QString Author_Mail_Address()
{
    return QStringLiteral(KIRODA_AUTHOR_MAIL_ADDRESS);
}

QString Author_Web_Page()
{
    return QStringLiteral(KIRODA_AUTHOR_WEB_PAGE);
}

// Where the path begins: just after the first "/" that follows the host, the host starting
// after "://" when the address begins with a scheme; the length of the address when it has no
// path. A "//" further on (in a query, say) belongs to the path.
static qsizetype pathStart(const QString &page)
{
    const qsizetype schemeEnd = page.indexOf(QLatin1String("://"));
    const qsizetype firstSlash = page.indexOf(QLatin1Char('/'));
    const qsizetype hostStart = schemeEnd >= 0 && schemeEnd < firstSlash ? schemeEnd + 3 : 0;
    const qsizetype slash = page.indexOf(QLatin1Char('/'), hostStart);
    return slash < 0 ? page.size() : slash + 1;
}

QString Web_Page_Host_Part(const QString &page)
{
    return page.left(pathStart(page));
}

QString Web_Page_Path_Part(const QString &page)
{
    return page.mid(pathStart(page));
}
