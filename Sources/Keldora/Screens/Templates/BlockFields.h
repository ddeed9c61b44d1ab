#pragma once

#include "Screens/Templates/TemplateRecords.h"

#include <QWidget>

#include <functional>

class QFormLayout;
class QVBoxLayout;

namespace Keldora::Templates {

// The form of one block's content, by its type: every control reads one key of the block and
// writes every change into it at once, handing the changed block to `write`. Keys the form does not
// know stay as they are. A type outside the catalogue gets an empty form.
class BlockFields : public QWidget {
    Q_OBJECT

public:
    using Write = std::function<void(const Block &block)>;

    // With `layout`, the presentation options (animation, padding, phone alignment and size, the
    // devices that hide the block) follow below a divider, except for a section.
    BlockFields(Block block, QList<TemplateVarGroup> vars, Write write, bool layout = false, QWidget *parent = nullptr);

    const Block &block() const { return m_block; }

    // The discount value a typed text stores: commas read as full stops, 0 for no finite number.
    static double discountNumber(const QString &text);
    // The "columns" of a columns block with `count` columns: new ones hold a heading "Spalte n",
    // surplus ones go with their blocks; what is no list becomes an empty column.
    static KeldoraAPI::JSONValue::Array withColumnCount(const KeldoraAPI::JSONValue::Array &columns, int count);
    // "hideOn" after the switch of `device` was set: every entry of it dropped, appended when on.
    static QStringList hiddenOn(QStringList hidden, const QString &device, bool on);

private:
    void set(const QString &key, KeldoraAPI::JSONValue value);
    QString str(const char *key) const;
    bool flag(const char *key) const;

    void addText(const QString &caption, const char *key, int lines, const QString &placeholder = {},
                 bool withVariables = false, bool monospaced = false);
    // A choice of stored values; the empty value removes the key. Shows `absent` while the key is missing.
    void addChoice(const QString &caption, const char *key, const QList<std::pair<QString, QString>> &options,
                   bool popup = false, const QString &absent = {});
    void addLayoutOptions();
    void addHideSwitch(const QString &label, const QString &device);
    void addAlign();
    void addCheck(const QString &label, const char *key);
    void addHint(const QString &text);
    void addRating();
    void addDiscount();
    void addIcons();
    void addImageSource();
    // A list of texts: a field and a remove button each, and a button that appends an empty one,
    // or with `pictures` a chosen picture, embedded.
    void addStrings(const char *key, const QString &placeholder, const QString &addLabel);
    // A list of objects with one field per column.
    struct RowsForm {
        const char *key;
        QList<std::pair<const char *, QString>> columns;
        Block fresh;
        QString addLabel;
        QString removeLabel;
        // Figures: every element, an object or not, is a row of exactly the columns as texts, and is
        // written back so. Otherwise rows are the list's objects, which keep their other keys.
        bool figures = false;
    };
    void addRows(const RowsForm &form);
    QStringList strings(const char *key) const;
    // The objects of a list, in order; other elements are left out.
    KeldoraAPI::JSONValue::Array rowObjects(const char *key) const;
    KeldoraAPI::JSONValue::Array figureRows(const RowsForm &form) const;
    void addChildren();
    // A section's children as one list, or a columns block's columns; objects only.
    KeldoraAPI::JSONValue::Array childLists() const;
    void addSectionBackground();
    void addField(const QString &caption, QWidget *control);
    void build();
    // Builds the form again after a change that alters its fields.
    void rebuildLater();

    Block m_block;
    QList<TemplateVarGroup> m_vars;
    Write m_write;
    bool m_withLayout;
    // The nested block whose form shows; the others show their row only.
    QString m_openChild;
    QVBoxLayout *m_layout;
};

} // namespace Keldora::Templates
