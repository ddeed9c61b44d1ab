/*
 * Turns a chosen table file into the body of one "import.run" call and words the wizard's texts on
 * the way. load() reads the file in the background, remap() proposes a column for the targets,
 * setColumn() records the user's corrections and sentRows() converts the cells; the preview and
 * the request both go through it, so the user sees what will be sent. run() hands the body to a
 * free coroutine that reports back through finishRun(). Titles, status and preview are computed
 * from the members on demand, so a change of state has to end in changed() for a view to follow.
 */
#include "ImportWizardModel.h"

#include "ApplicationModel/SessionContext.h"
#include "UI/Alerts.h"
#include "UI/Format.h"
#include "UI/Perform.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Settings/SettingsGet.h"
#include "KeldoraAPI/Runtime/Codable.h"
#include "KeldoraAPI/Runtime/FutureResult.h"
#include "KeldoraAPI/Runtime/JSONValue.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/ImportTable/TableDay.h"
#include "KeldoraKit/InvoiceMathText.h"
#include "KeldoraKit/WriteEffects.h"

#include <QFileInfo>
#include <QLocale>

#include <memory>

namespace Keldora {

using KeldoraAPI::JSONValue;
using KeldoraKit::ImportTable;

namespace {

// The reply's "result" of "import.run".
struct OutcomeRecord {
    // The key list, the enumerators and the member tuple below stand in one order (created,
    // skipped, error); a new field has to take the same place in all three.
    qint64 created{};
    qint64 skipped{};
    std::optional<QString> error;
    enum class CodingKeys { created, skipped, error };
    friend constexpr auto rawValues(CodingKeys)
    {
        return std::array<std::string_view, 3>{"created", "skipped", "error"};
    }
    static constexpr auto codingFields()
    {
        return std::tuple{&OutcomeRecord::created, &OutcomeRecord::skipped, &OutcomeRecord::error};
    }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
};

// At most a few places by name, then how many more.
QString unreadableList(const QList<QString> &places)
{
    // Five places give the first three joined by commas and " und 2 weitere"; three or fewer are
    // all named.
    constexpr qsizetype named = 3;
    QString text = places.mid(0, named).join(QStringLiteral(", "));
    if (places.size() > named)
        text += QStringLiteral(" und %1 weitere").arg(places.size() - named);
    return text;
}

// A cell of each kind that is read before it is sent, in the form the server stores; none when it
// does not read.
std::optional<QString> amountCell(const QString &cell)
{
    const std::optional<qint64> cents = KeldoraKit::InvoiceMath::readCents(cell);
    return cents ? std::optional(KeldoraKit::InvoiceMath::centsText(*cents)) : std::nullopt;
}

// An amount as sent, shown for reading: grouped in thousands ("1.200,00").
QString shownAmount(const QString &sent)
{
    const std::optional<qint64> cents = sent.isEmpty() ? std::nullopt : KeldoraKit::InvoiceMath::readCents(sent);
    return cents ? KeldoraKit::InvoiceMath::groupedCentsText(*cents) : sent;
}

std::optional<QString> numberCell(const QString &cell)
{
    // The shortest digits that give the same double back, in fixed notation: "1.234,5" is read as
    // 1234.5, written "1234.5" whatever the locale, and then gets its comma.
    const std::optional<double> number = KeldoraKit::InvoiceMath::read(cell);
    // As a German decimal without grouping, as a price is sent: the stand-in reads it, the preview shows it.
    return number ? std::optional(QString::number(*number, 'f', QLocale::FloatingPointShortest).replace(u'.', u','))
                  : std::nullopt;
}

std::optional<QString> dayCell(const QString &cell)
{
    const std::optional<QDate> day = KeldoraKit::tableDay(cell);
    return day ? std::optional(day->toString(QStringLiteral("dd.MM.yyyy"))) : std::nullopt;
}

// The reader of a custom field's cells; none for a field whose cells are sent as written.
auto cellReader(ImportTable::CustomField::Kind kind) -> std::optional<QString> (*)(const QString &)
{
    using Kind = ImportTable::CustomField::Kind;
    switch (kind) {
    case Kind::number: return &numberCell;
    case Kind::date: return &dayCell;
    case Kind::other: break;
    }
    // A null reader makes readColumns() leave the column out, which sends its cells as written.
    return nullptr;
}

ImportTable::CustomField importedField(const Components::Schemas::FieldDefinition &definition)
{
    using Type = Components::Schemas::FieldDefinition::_TypePayload;
    using Kind = ImportTable::CustomField::Kind;
    // Number and date are the kinds with a reader; every other type of definition becomes
    // Kind::other and its cells stay untouched.
    const Kind kind = definition._type == Type::number ? Kind::number
        : definition._type == Type::date               ? Kind::date
                                                       : Kind::other;
    return {definition.key, definition.label, kind};
}

QString xlsRefusal()
{
    return QStringLiteral("Das alte Excel-Format (.xls) wird nicht unterstützt. Bitte die Datei in Excel oder Numbers "
                          "als .xlsx oder CSV speichern.");
}

// Sends the import; it belongs to nobody, so closing the wizard neither cancels it nor loses its
// reload or its alert.
QCoro::Task<> sendImport(QPointer<SessionContext> model, JSONValue body, std::unique_ptr<UI::RunningWrite> claim,
                         std::function<void(std::optional<ImportWizardModel::Outcome>)> finish)
{
    std::optional<ImportWizardModel::Outcome> outcome;
    QString failure;
    try {
        // run() has checked the model, and the coroutine runs straight on up to co_await. After
        // the wait the session may be gone, hence the second check of the pointer below.
        const auto auth = model->auth();
        auto sending = auth->rpc<OutcomeRecord>(QStringLiteral("import.run"), std::move(body), model->apiBase());
        const OutcomeRecord reply = co_await std::move(sending);
        // An error in the reply is still an outcome: if it comes with created records, the lists
        // reload all the same.
        outcome = ImportWizardModel::Outcome{reply.created, reply.skipped, reply.error};
    } catch (...) {
        failure = KeldoraKit::errorMessage(std::current_exception());
    }
    // The lists reload only when the import created something.
    if (outcome && outcome->created >= 1 && model)
        model->announceChange(KeldoraKit::changedByImport());
    // Released before finish(), so that whoever answers the changed() it leads to finds running()
    // false already, even while the alert below is open.
    claim.reset();
    finish(outcome);
    if (!outcome)
        UI::Alerts::refuse(failure);
}

} // namespace

ImportWizardModel::ImportWizardModel(SessionContext &model, QString entity, QObject *parent)
    : QObject(parent)
    , m_model(&model)
    , m_entity(std::move(entity))
    , m_runName(UI::uniqueTriggerName(QStringLiteral("import.run")))
{
}

QList<ImportTable::Target> ImportWizardModel::targets() const
{
    return ImportTable::targets(m_entity, m_customDefs.value(m_entity));
}

QList<ImportTable::Target> ImportWizardModel::mapped() const
{
    QList<ImportTable::Target> list = targets();
    // Keeps the order of targets(); the preview's headings and its cells both rely on it to line
    // up.
    list.removeIf([this](const ImportTable::Target &target) { return column(target.key) < 0; });
    return list;
}

qint64 ImportWizardModel::column(const QString &targetKey) const
{
    // A target missing from the mapping and one the user set to "not imported" both give -1, so
    // callers test for a negative column.
    return m_mapping.value(targetKey, notImported);
}

bool ImportWizardModel::requiredOk() const
{
    const QList<ImportTable::Target> list = targets();
    return std::ranges::all_of(
        list, [this](const ImportTable::Target &target) { return !target.required || column(target.key) >= 0; });
}

QString ImportWizardModel::noun(qsizetype count) const
{
    const bool one = count == 1;
    if (m_entity == u"contact")
        return one ? QStringLiteral("Kontakt") : QStringLiteral("Kontakte");
    if (m_entity == u"service")
        return one ? QStringLiteral("Leistung") : QStringLiteral("Leistungen");
    return one ? QStringLiteral("Projekt") : QStringLiteral("Projekte");
}

ImportWizardModel::Status ImportWizardModel::status() const
{
    using Tone = Status::Tone;
    // The first case that fits wins: a finished run's outcome hides the complaints about the file
    // below, and a table that is too long is reported before missing required columns, since
    // mapping them would not make it importable.
    if (m_result && !m_result->error) {
        QString text = QString::number(m_result->created) + QStringLiteral(" importiert");
        if (m_result->skipped >= 1)
            text += QStringLiteral(", ") + QString::number(m_result->skipped) + QStringLiteral(" übersprungen");
        if (!m_result->unreadable.isEmpty())
            text += QStringLiteral(" · nicht lesbar und leer gelassen: ") + unreadableList(m_result->unreadable);
        return {Tone::success, text};
    }
    if (m_result)
        return {Tone::failure, *m_result->error};
    if (m_table && m_table->rows.size() > mostRows)
        return {Tone::failure,
                QStringLiteral("Höchstens ") + QString::number(mostRows)
                    + QStringLiteral(" Zeilen pro Import — bitte die Datei aufteilen.")};
    if (m_table && !requiredOk())
        return {Tone::failure, QStringLiteral("Bitte alle Pflichtfelder zuordnen, um den Import zu starten.")};
    return {};
}

bool ImportWizardModel::canImport() const
{
    // m_sent blocks a second run of the same rows until remap() or setColumn() lifts it. Exactly
    // 5000 rows still pass.
    return !running() && !m_sent && m_table && requiredOk() && !m_table->rows.isEmpty()
        && m_table->rows.size() <= mostRows;
}

QString ImportWizardModel::importTitle() const
{
    const qsizetype rows = m_table ? m_table->rows.size() : 0;
    return QString::number(rows) + QLatin1Char(' ') + noun(rows) + QStringLiteral(" importieren");
}

bool ImportWizardModel::holdsUnimportedChoices() const
{
    // A mapping that autoMap() merely proposed is no loss to the user, so m_choices is tested and
    // not m_mapping.
    return m_table && !m_choices.isEmpty() && !m_sent;
}

QString ImportWizardModel::closeTitle() const
{
    return m_result ? QStringLiteral("Fertig") : QStringLiteral("Abbrechen");
}

QString ImportWizardModel::fileLine() const
{
    if (m_fileName.isEmpty())
        return QStringLiteral(
            "Export aus Asana, ClickUp, Notion, HoneyBook & Co. — CSV (Trennzeichen automatisch) oder .xlsx");
    const qsizetype rows = m_table ? m_table->rows.size() : 0;
    const qsizetype columns = m_table ? m_table->headers.size() : 0;
    return m_fileName + QStringLiteral(" · ")
        + UI::Format::counted(rows, QStringLiteral("Zeile"), QStringLiteral("Zeilen")) + QStringLiteral(" · ")
        + UI::Format::counted(columns, QStringLiteral("Spalte"), QStringLiteral("Spalten"));
}

QString ImportWizardModel::columnTitle(qsizetype position) const
{
    const QString title = m_table && position < m_table->headers.size() ? m_table->headers[position] : QString();
    return title.isEmpty() ? QStringLiteral("Spalte ") + QString::number(position + 1) : title;
}

QString ImportWizardModel::previewTitle() const
{
    // Counts the rows really shown, so a file with two data rows gives "Vorschau (ersten 2
    // Zeilen)" although previewRows is 3.
    const qsizetype rows = preview().size();
    return rows == 1 ? QStringLiteral("Vorschau (erste Zeile)")
                     : QStringLiteral("Vorschau (ersten %1 Zeilen)").arg(rows);
}

QList<QList<QString>> ImportWizardModel::preview() const
{
    QList<QList<QString>> rows;
    if (!m_table)
        return rows;
    const QList<ImportTable::Target> shown = mapped();
    // Converts just the first rows: the preview is asked for again after each change, and a file
    // may hold thousands.
    const QList<QList<QString>> sent = sentRows(previewRows).rows;
    for (qsizetype index = 0; index < std::min(previewRows, sent.size()); ++index) {
        const QList<QString> &cells = sent[index];
        QList<QString> row;
        for (const ImportTable::Target &target : shown) {
            const QString cell = cells.value(column(target.key));
            row.append(target.key == u"price" ? shownAmount(cell) : cell);
        }
        rows.append(row);
    }
    return rows;
}

QList<ImportWizardModel::ReadColumn> ImportWizardModel::readColumns() const
{
    QList<ReadColumn> reads;
    for (const ReadColumn &builtIn :
         {ReadColumn{column(QStringLiteral("price")), QStringLiteral("Preis"), &amountCell},
          ReadColumn{column(QStringLiteral("eventDate")), QStringLiteral("Datum"), &dayCell}}) {
        if (builtIn.column >= 0)
            reads.append(builtIn);
    }
    for (const ImportTable::CustomField &field : m_customDefs.value(m_entity)) {
        // Custom targets are looked up under "custom:" plus the field's key; another spelling
        // would yield -1 and send the cells unread.
        const qint64 position = column(QStringLiteral("custom:") + field.key);
        if (const auto read = cellReader(field.kind); position >= 0 && read)
            reads.append({position, QStringLiteral("Feld „%1“").arg(field.label), read});
    }
    return reads;
}

ImportWizardModel::SentRows ImportWizardModel::sentRows(std::optional<qsizetype> most) const
{
    SentRows sent;
    if (!m_table)
        return sent;
    const QList<ReadColumn> reads = readColumns();
    // A surname is looked for just in a contact import whose name column is mapped; otherwise
    // there is no cell to join it to.
    const qint64 name = m_entity == u"contact" ? column(QStringLiteral("name")) : notImported;
    const std::optional<qint64> surname =
        name >= 0 ? ImportTable::surnameColumn(m_table->headers, m_mapping) : std::nullopt;
    const qsizetype count = std::min(most.value_or(m_table->rows.size()), m_table->rows.size());
    sent.rows.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        const QList<QString> &row = m_table->rows[index];
        // A copy, so that the table keeps the file's own text and a later change of the mapping
        // converts from that again.
        QList<QString> cells = row;
        for (const ReadColumn &reading : reads) {
            // value() gives an empty string where the row is shorter than the header, so a cell
            // that passes the check below lies inside the row and the write to
            // cells[reading.column] stays in range.
            const QString cell = row.value(reading.column).trimmed();
            if (cell.isEmpty())
                continue;
            const std::optional<QString> value = reading.read(cell);
            if (!value)
                sent.unreadable.append(
                    QStringLiteral("%1 in Zeile %2 („%3“)").arg(reading.place, QString::number(index + 2), cell));
            cells[reading.column] = value.value_or(QString());
        }
        // The outer trim takes away the space that join() leaves when one half is empty: "Änne"
        // without a surname stays "Änne". The surname's own cell is left in place.
        if (surname && name < cells.size())
            cells[name] = QStringList{cells[name].trimmed(), cells.value(*surname).trimmed()}.join(u' ').trimmed();
        sent.rows.append(std::move(cells));
    }
    return sent;
}

JSONValue ImportWizardModel::requestBody() const
{
    JSONValue::Object mapping;
    // Targets set to "not imported" go along as -1. Column positions are small enough for a double
    // to hold exactly.
    for (auto entry = m_mapping.cbegin(); entry != m_mapping.cend(); ++entry)
        mapping.insert(entry.key(), JSONValue::number(double(entry.value())));
    JSONValue::Array rows;
    if (m_table) {
        const SentRows sent = sentRows();
        rows.reserve(sent.rows.size());
        for (const QList<QString> &cells : sent.rows) {
            JSONValue::Array row;
            row.reserve(cells.size());
            for (const QString &cell : cells)
                row.append(JSONValue::string(cell));
            rows.append(JSONValue::array(std::move(row)));
        }
    }
    return JSONValue::object({{QStringLiteral("entity"), JSONValue::string(m_entity)},
                              {QStringLiteral("mapping"), JSONValue::object(std::move(mapping))},
                              {QStringLiteral("rows"), JSONValue::array(std::move(rows))}});
}

void ImportWizardModel::setEntity(const QString &entity)
{
    if (entity == m_entity)
        return;
    // Set before remap(), because targets() reads it there. Choices are keyed by target and were
    // made for the former entity, so they are dropped before the new proposal.
    m_entity = entity;
    m_choices.clear();
    remap(false);
    Q_EMIT changed();
}

void ImportWizardModel::setColumn(const QString &targetKey, qint64 position)
{
    // Kept twice: m_mapping is what is sent, m_choices is what remap(true) lays over a fresh
    // proposal.
    m_mapping.insert(targetKey, position);
    m_choices.insert(targetKey, position);
    m_sent = false;
    Q_EMIT changed();
}

void ImportWizardModel::setCustomFields(QMap<QString, QList<ImportTable::CustomField>> fields)
{
    m_customDefs = std::move(fields);
    // Definitions that arrive after an import leave its outcome standing unless they change the mapping.
    const QMap<QString, qint64> before = m_mapping;
    const std::optional<Outcome> outcome = m_result;
    const bool sent = m_sent;
    remap(true);
    if (m_mapping == before) {
        m_result = outcome;
        m_sent = sent;
    }
    Q_EMIT changed();
}

void ImportWizardModel::load(const QString &path)
{
    // suffix() takes what follows the last dot, so "Kunden.alt.XLS" is caught while "xlsx" does
    // not match.
    if (QFileInfo(path).suffix().toLower() == u"xls") {
        UI::Alerts::refuse(xlsRefusal());
        return;
    }
    // The task may be dropped here: a QCoro coroutine runs on without it.
    read(path);
}

QCoro::Task<> ImportWizardModel::read(QString path)
{
    const QPointer<ImportWizardModel> self(this);
    std::stop_token stop;
    auto reading = KeldoraAPI::resultOf(m_background.start(path, stop));
    m_reading = true;
    Q_EMIT readingChanged();
    const TableReadOutcome outcome = co_await std::move(reading);
    // A later file or the wizard's end overtook this read.
    if (!self || stop.stop_requested() || outcome.cancelled)
        co_return;
    // An overtaken read returns above without clearing m_reading, which by then belongs to the
    // later read; clearing it would end the busy display too early.
    m_reading = false;
    Q_EMIT readingChanged();
    if (!outcome.table) {
        UI::Alerts::refuse(outcome.failure);
        co_return;
    }
    m_table = outcome.table;
    m_fileName = QFileInfo(path).fileName();
    m_choices.clear();
    remap(false);
    Q_EMIT changed();
}

QCoro::Task<> ImportWizardModel::loadCustomFields()
{
    const QPointer<ImportWizardModel> self(this);
    QMap<QString, QList<ImportTable::CustomField>> fields;
    // The try spans the request and the unpacking of its answer, so a failure of either ends in
    // the silent return.
    try {
        auto reading = m_model->api().settingsGet(Operations::SettingsGet::Input::Body{});
        const auto output = co_await std::move(reading);
        const auto &custom = output.ok().body.json().result.customFields;
        for (const auto &definition : custom.contact)
            fields[QStringLiteral("contact")].append(importedField(definition));
        for (const auto &definition : custom.project)
            fields[QStringLiteral("project")].append(importedField(definition));
    } catch (...) {
        co_return; // silent: the targets offer no custom fields
    }
    if (self)
        self->setCustomFields(std::move(fields));
}

void ImportWizardModel::run()
{
    if (!canImport() || !m_model || UI::Trigger(m_runName).running())
        return;
    // Claimed before changed(), so that running() is already true when the window redraws.
    // sendImport() owns the claim from then on and holds it even beyond the wizard's end.
    auto claim = std::make_unique<UI::RunningWrite>(UI::Trigger(m_runName));
    Q_EMIT changed();
    const QPointer<ImportWizardModel> self(this);
    // The unreadable places are taken now, together with the rows that go out; by the time the
    // reply comes the user may have loaded another file.
    sendImport(m_model, requestBody(), std::move(claim),
               [self, unreadable = sentRows().unreadable](std::optional<Outcome> outcome) {
                   if (outcome)
                       outcome->unreadable = unreadable;
                   if (self)
                       self->finishRun(std::move(outcome));
               });
}

bool ImportWizardModel::running() const
{
    return UI::Trigger(m_runName).runsNow();
}

void ImportWizardModel::finishRun(std::optional<Outcome> outcome)
{
    // Without an outcome the call failed and m_sent stays as it was, so the same rows can be sent
    // again. An outcome that carries an error does block them.
    if (outcome) {
        m_result = std::move(outcome);
        m_sent = true;
    }
    Q_EMIT changed();
}

void ImportWizardModel::remap(bool keepChoices)
{
    if (!m_table)
        return;
    m_mapping = ImportTable::autoMap(m_table->headers, targets());
    if (keepChoices) {
        const QList<ImportTable::Target> offered = targets();
        for (auto choice = m_choices.cbegin(); choice != m_choices.cend(); ++choice) {
            // A choice for a field that is not offered now is skipped but stays in m_choices, and
            // applies again if a later definition brings the field back.
            if (std::ranges::any_of(offered,
                                    [&](const ImportTable::Target &target) { return target.key == choice.key(); }))
                m_mapping.insert(choice.key(), choice.value());
        }
    }
    m_result.reset();
    m_sent = false;
}

} // namespace Keldora
