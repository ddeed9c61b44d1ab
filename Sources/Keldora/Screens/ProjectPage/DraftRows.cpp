#include "DraftRows.h"

#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "UI/PageParts.h"
#include "UI/AppSymbol.h"
#include "UI/Card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

QWidget *draftsCard(ProjectPageActions &actions, const ProjectPage &page, const QString &title,
                    const QList<Components::Schemas::MessageWithAttachments> &drafts, QWidget *parent)
{
    if (drafts.isEmpty())
        return nullptr;
    auto *card = new UI::Card(title, parent);
    card->setObjectName(QStringLiteral("draftsCard"));
    card->setOutline(QColor(255, 149, 0, 128));
    for (const auto &draft : drafts) {
        auto *row = new QPushButton(card);
        row->setFlat(true);
        row->setToolTip(QStringLiteral("Entwurf prüfen und senden"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->addWidget(new UI::AppSymbol(QStringLiteral("doc.text"), 12, row));
        auto *subject = new QLabel(draft.subject, row);
        subject->setTextFormat(Qt::PlainText);
        layout->addWidget(subject, 1);
        layout->addWidget(UI::PageParts::secondary(QStringLiteral("prüfen und senden"), row));
        row->setMinimumHeight(row->sizeHint().height() + 8);
        QObject::connect(row, &QPushButton::clicked, card,
                         [&actions, &page, id = draft.id] { actions.openSheet(ProjectSheet::reviewing(id), page); });
        card->body()->addWidget(row);
    }
    return card;
}

} // namespace Keldora
