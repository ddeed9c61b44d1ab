#include "TemplateLibrary.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Templates/TemplateGallery.h"
#include "Screens/Templates/WithdrawalSection.h"

#include <QPointer>

namespace Keldora::Templates {

QWidget *templateLibrary(SessionContext &model, QWidget *parent)
{
    auto *gallery = new TemplateGallery(model, parent);
    QObject::connect(
        gallery, &TemplateGallery::withdrawalLoaded, gallery,
        [&model, gallery, section = QPointer<WithdrawalSection>()](bool enabled, const QString &policy) mutable {
            if (section) {
                section->showStored(enabled, policy);
                return;
            }
            section = new WithdrawalSection(model, enabled, policy, gallery);
            gallery->setWithdrawalView(section);
        });
    return gallery;
}

} // namespace Keldora::Templates
