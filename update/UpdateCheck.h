#pragma once
#include "update/PageDownload.h"

#include <QString>

class QWidget;

// Starting an update check: quietly when the main window is shown, interactively from the
// "Check Update..." menu items.
namespace update {

enum class CheckMode {
    Quiet,        // nothing is shown while it runs; only a new version is reported
    Interactive,  // a modal progress window; every outcome is reported
};

// The product page, unless ORVINTA_UPDATE_URL names another page to check.
QString updatePageAddress();

// Size and time bounds of every check started from now on.
FetchLimits fetchLimits();
void setFetchLimits(const FetchLimits &limits);

// Creates the progress window owned by owner and starts the check. Quiet: returns at once and
// the window frees itself when the check has been reported. Interactive: returns once the check
// has been reported or the user closed the progress window. Destroying the owner during a check
// cancels it.
void StartCheckUpdate(QWidget *owner, CheckMode mode);

} // namespace update
