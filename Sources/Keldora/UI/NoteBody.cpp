/*
 * Builds two stacked panels, one that shows the note and one that edits it, and lets the model's
 * state decide which is visible. Input goes from the widgets to the model, and the model's
 * `changed` comes back to `render`, so the view itself remembers only whether it was editing at
 * the last pass. Every keystroke makes that round trip, which is why `render` must leave the
 * editor's text alone while editing goes on. Saving passes through `startSave`, which may ask a
 * question first and then reckons with both the view and the model being gone.
 */
#include "UI/KeyText.h"
#include "UI/NoteBody.h"

#include "UI/Alerts.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/NoteBodyModel.h"
#include "UI/PageParts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora::UI {

NoteBody::NoteBody(NoteBodyModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Showing: the text and the edit button.
    m_showing = new QWidget(this);
    auto *showingRow = new QHBoxLayout(m_showing);
    showingRow->setContentsMargins(0, 0, 0, 0);
    showingRow->setSpacing(8);
    m_text = new QLabel(m_showing);
    m_text->setObjectName(QStringLiteral("noteText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_editButton = new QToolButton(m_showing);
    m_editButton->setObjectName(QStringLiteral("noteEditButton"));
    m_editButton->setIconSize(QSize(16, 16));
    m_editButton->setToolTip(QStringLiteral("Notiz bearbeiten"));
    m_editButton->setAccessibleName(QStringLiteral("Notiz bearbeiten"));
    showingRow->addWidget(m_text, 1, Qt::AlignTop);
    showingRow->addWidget(m_editButton, 0, Qt::AlignTop);
    layout->addWidget(m_showing);

    // Editing: the editor, the message of the last failure, the buttons.
    m_editing = new QWidget(this);
    auto *editingStack = new QVBoxLayout(m_editing);
    editingStack->setContentsMargins(0, 0, 0, 0);
    editingStack->setSpacing(6);
    m_editor = new QPlainTextEdit(m_editing);
    m_editor->setObjectName(QStringLiteral("noteEditor"));
    m_editor->setMinimumHeight(80);
    // Tab moves the focus on to the buttons instead of putting a tab character into the note.
    m_editor->setTabChangesFocus(true);
    m_notice = new QLabel(m_editing);
    m_notice->setObjectName(QStringLiteral("noteNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setForegroundRole(QPalette::PlaceholderText);
    m_error = new QLabel(m_editing);
    m_error->setObjectName(QStringLiteral("noteError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    PageParts::tint(m_error, Color::errorTint());
    QFont caption = m_error->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_error->setFont(caption);
    auto *buttonRow = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), m_editing);
    m_cancel->setObjectName(QStringLiteral("noteCancel"));
    m_save = new QPushButton(m_editing);
    m_save->setObjectName(QStringLiteral("noteSave"));
    m_save->setDefault(true);
    m_save->setToolTip(withKeys(QStringLiteral("Speichern"), QKeySequence(Qt::CTRL | Qt::Key_Return)));
    buttonRow->addStretch();
    buttonRow->addWidget(m_cancel);
    buttonRow->addWidget(m_save);
    editingStack->addWidget(m_notice);
    editingStack->addWidget(m_editor);
    editingStack->addWidget(m_error);
    editingStack->addLayout(buttonRow);
    layout->addWidget(m_editing);

    auto *cancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), m_editing);
    // Works only while the focus is within the editing panel. A window-wide Escape would be
    // ambiguous with several notes in edit on one page, and Qt then activates none of them.
    cancelShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // Qt tells the main Return key from the keypad's Enter, so each needs a shortcut of its own.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *saveShortcut = new QShortcut(QKeySequence(Qt::CTRL | key), m_editing);
        saveShortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(saveShortcut, &QShortcut::activated, this, &NoteBody::startSave);
    }

    // Connections to the model end with it.
    connect(m_editButton, &QToolButton::clicked, &m_model, &NoteBodyModel::edit);
    connect(m_cancel, &QPushButton::clicked, &m_model, &NoteBodyModel::cancel);
    connect(cancelShortcut, &QShortcut::activated, &m_model, &NoteBodyModel::cancel);
    connect(m_save, &QPushButton::clicked, this, &NoteBody::startSave);
    // With the model as context object the lambda is dropped when the model goes, and the editor
    // as sender ends it when the view goes.
    connect(m_editor, &QPlainTextEdit::textChanged, &m_model, [this] { m_model.setDraft(m_editor->toPlainText()); });
    connect(&m_model, &NoteBodyModel::changed, this, &NoteBody::render);

    styleEditor();
    // A model that already holds a draft, as after a reload, is in edit here while `m_wasEditing`
    // is still false, so this first pass fills the editor with that draft.
    render();
}

void NoteBody::changeEvent(QEvent *event)
{
    // The border color is written into the style sheet as a fixed value and the icon is drawn from
    // the palette, so both must be made again for new colors.
    if (event->type() == QEvent::PaletteChange)
        styleEditor();
    QWidget::changeEvent(event);
}

void NoteBody::render()
{
    const bool editing = m_model.isEditing();
    m_text->setText(m_model.body());
    m_showing->setVisible(!editing);
    m_editing->setVisible(editing);
    const std::optional<QString> notice = m_model.notice();
    m_notice->setText(notice.value_or(QString()));
    m_notice->setVisible(notice.has_value());
    m_error->setText(m_model.error().value_or(QString()));
    m_error->setVisible(editing && m_model.error().has_value());
    m_save->setText(m_model.saveTitle());
    m_save->setEnabled(m_model.canSave());
    // Only the step from showing to editing fills the editor. Doing it on each `changed` would
    // throw the caret to the end and drop the undo history at every typed character. The draft can
    // be dereferenced because `isEditing` means that it has a value.
    if (editing && !m_wasEditing) {
        m_editor->setPlainText(*m_model.draft());
        m_editor->moveCursor(QTextCursor::End);
        m_editor->setFocus(Qt::OtherFocusReason);
    }
    m_wasEditing = editing;
}

void NoteBody::startSave()
{
    // The shortcuts arrive here even while the button is disabled, so the check is repeated. It
    // also guarantees the draft that is dereferenced below.
    if (!m_model.canSave())
        return;
    // The answer saves through the note's model, which outlives this view when a reload replaces it,
    // or, where another page took the model's place meanwhile, with what was copied before asking.
    const QPointer<NoteBodyModel> model(&m_model);
    // Text and target are copied before the question, whose event loop may delete this view. From
    // the question on, only these locals are used and no member is touched.
    const QString text = *m_model.draft();
    const NoteBodyModel::Saving saving = m_model.saving();
    if (m_model.overwritesNewerText()
        && !Alerts::confirm(QStringLiteral("Notiz überschreiben?"),
                            QStringLiteral("Sie wurde inzwischen anderswo geändert; dein Text ersetzt den neuen."),
                            QStringLiteral("Überschreiben")))
        return;
    // While the question was open the edit may have been cancelled or another save begun, so a
    // model that is still there is asked again. The returned task is dropped on purpose: a QCoro
    // task starts at once and runs on without being held.
    if (!model)
        NoteBodyModel::saveWithoutModel(saving, text);
    else if (model->canSave())
        model->save(text);
}

void NoteBody::styleEditor()
{
    QColor border = Color::keldora(palette());
    border.setAlphaF(0.5f);
    // The name must carry the alpha set above; the plain RGB form would lose it and draw a solid
    // border.
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(base); border: 1px solid %1;"
                                           " border-radius: 8px; padding: 6px; }")
                                .arg(border.name(QColor::HexArgb)));
    m_editButton->setIcon(AppSymbol::icon(QStringLiteral("pencil"), 12, {QPalette::ButtonText, this}));
}

} // namespace Keldora::UI
