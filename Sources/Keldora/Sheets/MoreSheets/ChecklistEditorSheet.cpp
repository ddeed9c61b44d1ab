#include "ChecklistEditorSheet.h"

#include "Sheets/SheetSave.h"
#include "UI/AppSymbol.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

ChecklistEditorSheet::ChecklistEditorSheet(UI::ScreenContext &context, ChecklistDraft draft, QWidget *parent)
    : SheetForm(draft.templateId ? QStringLiteral("Checkliste bearbeiten") : QStringLiteral("Neue Checkliste"),
                QStringLiteral("Sichern"), 480, parent)
    , m_context(&context)
    , m_draft(std::move(draft))
    , m_name(new QLineEdit(m_draft.name, this))
    , m_rows(new QVBoxLayout)
{
    form()->addRow(QStringLiteral("Name"), m_name);
    m_rows->setSpacing(4);
    form()->addRow(m_rows);
    auto *add = new QPushButton(QStringLiteral("Aufgabe hinzufügen"), this);
    add->setAutoDefault(false);
    form()->addRow(add);
    auto *footer = new QLabel(
        QStringLiteral("Tage relativ zum Basisdatum (meist das Eventdatum): −14 = zwei Wochen vorher."), this);
    footer->setWordWrap(true);
    footer->setForegroundRole(QPalette::PlaceholderText);
    form()->addRow(footer);
    for (const ChecklistDraft::Row &row : std::as_const(m_draft.rows))
        appendRowWidget(row);
    connect(m_name, &QLineEdit::textChanged, this, &ChecklistEditorSheet::readFields);
    connect(add, &QPushButton::clicked, this, &ChecklistEditorSheet::addRow);
    setSaveAction([this] { return saveThenReload(m_context, &saveChecklist, m_draft); });
    readFields();
}

QList<std::pair<QLineEdit *, QLineEdit *>> ChecklistEditorSheet::rowFields() const
{
    QList<std::pair<QLineEdit *, QLineEdit *>> fields;
    for (int i = 0; i < m_rows->count(); ++i) {
        QWidget *line = m_rows->itemAt(i)->widget();
        const auto edits = line->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        fields.append(std::pair(edits.at(0), edits.at(1)));
    }
    return fields;
}

void ChecklistEditorSheet::addRow()
{
    appendRowWidget({});
    readFields();
    fitHeight();
}

void ChecklistEditorSheet::removeRow(int index)
{
    QLayoutItem *item = m_rows->takeAt(index);
    item->widget()->deleteLater(); // its remove button may be the one being pressed
    delete item;
    readFields();
    fitHeight();
}

void ChecklistEditorSheet::appendRowWidget(const ChecklistDraft::Row &row)
{
    auto *line = new QWidget(this);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLineEdit(row.title, line);
    title->setPlaceholderText(QStringLiteral("Aufgabe"));
    auto *days = new QLineEdit(row.offset, line);
    days->setPlaceholderText(QStringLiteral("Tage"));
    days->setFixedWidth(60);
    days->setAlignment(Qt::AlignRight);
    days->setToolTip(QStringLiteral("Fälligkeit in Tagen relativ zum Projektdatum"));
    auto *remove = new QToolButton(line);
    remove->setIcon(UI::AppSymbol::icon(QStringLiteral("minus.circle"), 13, {QPalette::ButtonText, this}));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Aufgabe entfernen"));
    remove->setAccessibleName(QStringLiteral("Aufgabe entfernen"));
    layout->addWidget(title, 1);
    layout->addWidget(days);
    layout->addWidget(remove);
    m_rows->addWidget(line);
    connect(title, &QLineEdit::textChanged, this, &ChecklistEditorSheet::readFields);
    connect(days, &QLineEdit::textChanged, this, &ChecklistEditorSheet::readFields);
    connect(remove, &QToolButton::clicked, this, [this, line] { removeRow(m_rows->indexOf(line)); });
}

void ChecklistEditorSheet::readFields()
{
    m_draft.name = m_name->text();
    m_draft.rows.clear();
    for (const auto &[title, days] : rowFields())
        m_draft.rows.append({title->text(), days->text()});
    setCanSave(m_draft.canSave());
}

QDialog *openChecklistEditorSheet(UI::ScreenContext &context, ChecklistDraft draft, QWidget *parent)
{
    return presentSheet(new ChecklistEditorSheet(context, std::move(draft), parent));
}

} // namespace Keldora
