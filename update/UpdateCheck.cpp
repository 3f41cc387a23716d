#include "update/UpdateCheck.h"
#include "update/CheckUpdateForm.h"
#include "platform/desktop/ProgramTexts.h"

#include <QPointer>

namespace update {
namespace {
FetchLimits &limitsInUse()
{
    static FetchLimits limits;
    return limits;
}
} // namespace

QString updatePageAddress()
{
    const QString url = qEnvironmentVariable("ORVINTA_UPDATE_URL");
    return url.isEmpty() ? program::UpdatePageUrl : url;
}

FetchLimits fetchLimits() { return limitsInUse(); }
void setFetchLimits(const FetchLimits &limits) { limitsInUse() = limits; }

void StartCheckUpdate(QWidget *owner, CheckMode mode)
{
    QPointer<TCheckUpdateForm> form = new TCheckUpdateForm(owner, mode);
    form->StartCheck();
    // A quiet form frees itself once it has reported; an interactive one has finished here
    // (reported, closed by the user, or already destroyed with its owner).
    if (mode == CheckMode::Interactive)
        delete form.data();
}

} // namespace update
