#include "TemplatesSection.h"

#include "Screens/Templates/TemplateGallery.h"
#include "Screens/Templates/WithdrawalSection.h"

#include <QPointer>
#include <QScrollArea>

namespace Keldora::Templates {

QWidget *templatesSection(AppModel &model, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *gallery = new TemplateGallery(model, area);
    gallery->setContentsMargins(24, 24, 24, 24);
    area->setWidget(gallery);
    QObject::connect(gallery, &TemplateGallery::withdrawalLoaded, gallery,
                     [&model, gallery, section = QPointer<WithdrawalSection>()](bool enabled, const QString &policy) mutable {
                         if (section) {
                             section->showStored(enabled, policy);
                             return;
                         }
                         section = new WithdrawalSection(model, enabled, policy, gallery);
                         gallery->setWithdrawalView(section);
                     });
    return area;
}

} // namespace Keldora::Templates
