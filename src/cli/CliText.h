// The translation context of every text the command line prints: English in the sources,
// Japanese from translations/kiroda_cli_ja.ts under a Japanese locale.
#pragma once

#include <QCoreApplication>

class CliText
{
    Q_DECLARE_TR_FUNCTIONS(CliText)
};
