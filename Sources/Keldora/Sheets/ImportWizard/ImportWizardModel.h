#pragma once

#include "Sheets/ImportWizard/BackgroundTableRead.h"

#include "KeldoraKit/ImportTable/ImportTable.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <optional>

namespace KeldoraAPI {
class JSONValue;
}

namespace Keldora {

class SessionContext;

// The import wizard's state and rules, without a window: the kind of record, the file's table, the
// mapping of targets to columns, the custom fields of the workspace and the outcome of the last run.
// Files are read off the window's thread; an import runs in a task that outlives the wizard.
class ImportWizardModel : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype mostRows = 5000;
    static constexpr qsizetype previewRows = 3;
    static constexpr qint64 notImported = -1;

    struct Outcome {
        qint64 created = 0;
        qint64 skipped = 0;
        std::optional<QString> error;
        // The cells that were sent empty because they could not be read, as "Preis in Zeile 4 („viel“)"
        // or "Feld „Gäste“ in Zeile 5 („viele“)".
        QList<QString> unreadable;
    };
    // The data rows as they are sent: a price read through the amount reader and sent in cents form
    // ("1234,56"), a number field's cell read as the user means it and sent as a German decimal
    // without grouping ("1.234,5" as "1234,5"), a date field's day as tables write it in its German
    // form ("16.8.26" as "16.08.2026"), each sent empty with its place noted when it does not read; a
    // first name joined with the surname column that no target takes ("Änne Müßig").
    struct SentRows {
        QList<QList<QString>> rows;
        QList<QString> unreadable;
    };
    // The footer's status: nothing, an outcome in green, or a reason in red.
    struct Status {
        enum class Tone { none, success, failure };
        Tone tone = Tone::none;
        QString text;
    };

    ImportWizardModel(SessionContext &model, QString entity, QObject *parent = nullptr);

    const QString &entity() const { return m_entity; }
    const std::optional<KeldoraKit::ImportTable> &table() const { return m_table; }
    const QString &fileName() const { return m_fileName; }
    const QMap<QString, qint64> &mapping() const { return m_mapping; }
    const std::optional<Outcome> &result() const { return m_result; }
    // Whether the import runs now.
    bool running() const;
    bool reading() const { return m_reading; }

    // Derived, computed on every call.
    QList<KeldoraKit::ImportTable::Target> targets() const;
    QList<KeldoraKit::ImportTable::Target> mapped() const;
    qint64 column(const QString &targetKey) const;
    bool requiredOk() const;
    // The kind of record imported, in the number of `count`: "1 Kontakt", "2 Kontakte".
    QString noun(qsizetype count) const;
    Status status() const;
    bool canImport() const;
    // The user chose columns of the file by hand and they have not been imported.
    bool holdsUnimportedChoices() const;
    QString importTitle() const;
    QString closeTitle() const;
    // The drop zone's second line: the file with its rows and columns, or what can be imported.
    QString fileLine() const;
    // How a column is offered: its title, or "Spalte 4" for an empty one.
    QString columnTitle(qsizetype position) const;
    // The preview's rows: the mapped columns of the first data rows.
    QList<QList<QString>> preview() const;
    // Its heading: "Vorschau (erste Zeile)", "Vorschau (ersten 3 Zeilen)".
    QString previewTitle() const;
    // The first `most` rows only, when given (the preview's).
    SentRows sentRows(std::optional<qsizetype> most = std::nullopt) const;
    // The parameters of "import.run" as they stand now.
    KeldoraAPI::JSONValue requestBody() const;

    void setEntity(const QString &entity);
    // The user's choice for a target: a column position, or notImported.
    void setColumn(const QString &targetKey, qint64 position);
    // The workspace's custom fields per entity ("contact", "project"); the mapping is proposed again
    // and keeps the user's own choices.
    void setCustomFields(QMap<QString, QList<KeldoraKit::ImportTable::CustomField>> fields);
    // Refuses ".xls", then reads the file in the background; a failure is shown in an alert and
    // leaves the state as it was.
    void load(const QString &path);
    // Reads the workspace's custom fields; silent when that fails.
    QCoro::Task<> loadCustomFields();
    // Sends the table; the outcome is shown here if the wizard is still open.
    void run();

Q_SIGNALS:
    void changed();
    // A file's table arrived or a read ended (the busy state changed).
    void readingChanged();

private:
    // A mapped column whose cells are read before they are sent: the place named when one does not
    // read ("Preis", "Feld „Gäste“") and its reader.
    struct ReadColumn {
        qint64 column;
        QString place;
        std::optional<QString> (*read)(const QString &cell);
    };
    QList<ReadColumn> readColumns() const;
    QCoro::Task<> read(QString path);
    // Proposes the mapping afresh; with `keepChoices` the user's own choices stay.
    void remap(bool keepChoices);
    void finishRun(std::optional<Outcome> outcome);

    QPointer<SessionContext> m_model;
    QString m_entity;
    std::optional<KeldoraKit::ImportTable> m_table;
    QString m_fileName;
    QMap<QString, qint64> m_mapping;
    // What the user chose for a target since the file or the entity last changed.
    QMap<QString, qint64> m_choices;
    QMap<QString, QList<KeldoraKit::ImportTable::CustomField>> m_customDefs;
    std::optional<Outcome> m_result;
    QString m_runName;
    bool m_reading = false;
    // An import of the current file and mapping has finished: the same rows are not sent twice.
    bool m_sent = false;
    BackgroundTableRead m_background;
};

} // namespace Keldora
