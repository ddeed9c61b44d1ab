#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class Client;

namespace Operations::TaskTemplatesSave {
struct InputBody;
}

namespace Keldora {

// A checklist as its editor holds it: a name and rows of a task title and a day offset as typed.
struct ChecklistDraft {
    struct Row {
        QString title;
        QString offset = QStringLiteral("0");
    };
    struct Item {
        QString title;
        qint64 offsetDays{};
    };

    std::optional<qint64> templateId; // none: a new checklist
    QString name;
    QList<Row> rows{Row{}};

    // An existing checklist, one row per item, its offset as a decimal number ("2.0").
    static ChecklistDraft editing(qint64 templateId, QString name, const QList<Item> &items);

    // A name besides spaces and tabs.
    bool canSave() const;
    // Rows with a title, their offsets read as German numbers cut to whole days (toward zero);
    // an offset that is no number fails with a message naming it.
    QList<Item> items() const;
    Operations::TaskTemplatesSave::InputBody body() const;
};

QCoro::Task<> saveChecklist(Client &api, ChecklistDraft draft);

} // namespace Keldora
