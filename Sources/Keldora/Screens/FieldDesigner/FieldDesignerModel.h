#pragma once

#include "Screens/FieldDesigner/FormFieldModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace Keldora {

class SessionContext;

namespace FieldDesigner {

// What the two designers share beneath their views: the fields being designed with the selection,
// and the save through one raw call that adopts the id the server gives. A save runs on when the
// designer closes meanwhile, and still makes every screen reload.
class FieldDesignerModel : public QObject {
    Q_OBJECT

public:
    // How long "Gespeichert ✓" shows after a save, while saving stays blocked.
    static constexpr int savedMarkMilliseconds = 2200;

    explicit FieldDesignerModel(SessionContext &model, QObject *parent = nullptr);

    virtual const QList<FormFieldModel> &fields() const = 0;
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    // The selected field, or null when nothing (or no existing field) is selected.
    const FormFieldModel *selectedField() const;

    // Selects a field (or nothing); tells every time, also for the field already selected.
    void select(std::optional<QString> id);
    // Adds a new field of `kind` after the selected one (at the end without one) and selects it.
    void add(const QString &kind);
    // Removes the field and clears the selection.
    void remove(const QString &id);
    // Moves the field a drag payload names onto `targetId`; false when the drop is refused.
    bool drop(const QString &payload, const QString &targetId);
    // Changes the selected field. `reshape` tells that the inspector's rows must be built anew (an
    // option or a rule added or removed, a control that shows another input).
    void editSelected(const std::function<void(FormFieldModel &)> &edit, bool reshape = false);

    bool saving() const;
    bool saved() const { return m_saved; }
    const std::optional<QString> &error() const { return m_error; }
    // Starts a save unless one runs.
    void save();

Q_SIGNALS:
    void fieldsChanged();
    void selectionChanged();
    // The inspector's rows no longer fit the selected field.
    void inspectorStale();
    // Saving, the saved mark or the error changed.
    void saveStateChanged();
    // The record's own values changed (its id after a first save, a setting).
    void recordChanged();

protected:
    virtual QList<FormFieldModel> &fieldList() = 0;
    virtual QString saveOperation() const = 0;
    virtual KeldoraAPI::JSONValue saveBody() const = 0;
    virtual void adoptId(qint64 id) = 0;
    // After a save: takes over what the server made of the record (nothing by default).
    virtual QCoro::Task<> adoptStored(QPointer<SessionContext> model);

private:
    QCoro::Task<> run();

    QPointer<SessionContext> m_model;
    std::optional<QString> m_selectedId;
    QString m_saveName;
    bool m_saved = false;
    std::optional<QString> m_error;
};

} // namespace FieldDesigner
} // namespace Keldora
