// The paper size the user's locale prints on.
#pragma once

#include "platform/environment.h"

enum class PaperSize { A4, Letter };

// The paper of the locale that decides paper (LC_ALL, else LC_PAPER, else LANG, as the C
// library reads them): Letter for the territories that print on it (United States,
// Canada, Mexico and the others of the table), A4 for every other and wherever the
// locale says no territory ("C", "POSIX", unset).
PaperSize LocalePaperSize(EnvironmentBlock environment);
