#pragma once

#include "Sheets/MoreSheets/CustomFieldsDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

namespace Components::Schemas {
struct FieldDefinition;
}

namespace Keldora {

namespace UI {
class ScreenContext;
}

// "Zusatzfelder": the studio's own fields of one project or contact, one control per field by its
// type, saved all at once.
class CustomFieldsSheet : public SheetForm {
    Q_OBJECT

public:
    CustomFieldsSheet(UI::ScreenContext &context, CustomFieldsDraft draft, QWidget *parent = nullptr);

    const CustomFieldsDraft &draft() const { return m_draft; }
    // The control of the field with `key`.
    QWidget *control(const QString &key) const;

private:
    QPointer<UI::ScreenContext> m_context;
    CustomFieldsDraft m_draft;
};

// The fields as a record's definitions name them.
QList<CustomFieldsDraft::Field> customFields(const QList<Components::Schemas::FieldDefinition> &definitions);

QDialog *openCustomFieldsSheet(UI::ScreenContext &context, CustomFieldsDraft draft, QWidget *parent);

} // namespace Keldora
