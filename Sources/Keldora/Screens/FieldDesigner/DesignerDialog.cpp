#include "Screens/FieldDesigner/DesignerDialog.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/FieldDesigner/DesignerHosts.h"
#include "Screens/FieldDesigner/DesignerRows.h"
#include "Screens/FieldDesigner/FieldDesignerModel.h"
#include "Screens/FieldDesigner/FieldEditorShell.h"
#include "Screens/FieldDesigner/FormSettingsPanel.h"
#include "Screens/FieldDesigner/Inspectors.h"
#include "Sheets/SheetForm.h"
#include "UI/Color.h"
#include "UI/LoadFailure.h"
#include "UI/PageParts.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/FailureText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>

namespace Keldora::FieldDesigner {

namespace {

const QList<std::pair<QString, QStringList>> inputKinds{
    {QString(),
     {QStringLiteral("text"), QStringLiteral("email"), QStringLiteral("tel"), QStringLiteral("number"),
      QStringLiteral("textarea"), QStringLiteral("select"), QStringLiteral("radio"), QStringLiteral("date"),
      QStringLiteral("checkbox")}},
    {QStringLiteral("Inhalt"),
     {QStringLiteral("heading"), QStringLiteral("paragraph"), QStringLiteral("image"), QStringLiteral("divider"),
      QStringLiteral("html")}},
};

QList<std::pair<QString, QStringList>> groupsTitled(const QString &inputTitle)
{
    QList<std::pair<QString, QStringList>> groups = inputKinds;
    groups.first().first = inputTitle;
    return groups;
}

// The name in the header: a borderless line in the title size.
QLineEdit *titleField(const QString &name, const QString &placeholder, std::function<void(const QString &)> write)
{
    auto *title = new QLineEdit(name);
    title->setObjectName(QStringLiteral("designerTitle"));
    title->setPlaceholderText(placeholder);
    title->setAccessibleName(placeholder);
    title->setFrame(false);
    QPalette plain = title->palette();
    plain.setColor(QPalette::Base, plain.color(QPalette::Window));
    title->setPalette(plain);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.35);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setMinimumWidth(260);
    QObject::connect(title, &QLineEdit::textEdited, title, std::move(write));
    return title;
}

const char *missingRecord(DesignerDialog::Kind kind)
{
    return kind == DesignerDialog::Kind::form ? "Dieses Formular gibt es nicht mehr."
                                              : "Diesen Fragebogen gibt es nicht mehr.";
}

} // namespace

DesignerDialog::DesignerDialog(SessionContext &model, Kind kind, DesignerRequest request, QWidget *parent)
    : QDialog(parent)
    , m_model(&model)
    , m_kind(kind)
    , m_request(request)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("designerDialog"));
    setWindowTitle(kind == Kind::form ? QStringLiteral("Formular gestalten") : QStringLiteral("Fragebogen gestalten"));
    // As large as it likes within the screen, and never larger than the window it opens over.
    QSize room(1320, 880);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        room = room.boundedTo(screen->availableSize() * 0.95);
    if (parent)
        room = room.boundedTo(parent->window()->size());
    setMinimumSize(QSize(960, 640).boundedTo(room));
    resize(room);
    QLabel *loading = UI::PageParts::secondary(QStringLiteral("Wird geladen …"), this);
    loading->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(loading);
}

FieldEditorShell *DesignerDialog::shell() const
{
    return m_shell;
}

FieldDesignerModel *DesignerDialog::designer() const
{
    return m_designer;
}

void DesignerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        load();
    }
}

QCoro::Task<> DesignerDialog::load()
{
    const QPointer<DesignerDialog> self(this);
    const QPointer<SessionContext> model = m_model;
    if (!model)
        co_return;
    QByteArray page;
    std::exception_ptr failure;
    try {
        const auto auth = model->auth();
        auto loading = auth->rpcRaw(QStringLiteral("forms.page"), KeldoraAPI::JSONValue::object(), model->apiBase());
        page = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        showFailure(KeldoraKit::errorMessage(failure));
        co_return;
    }
    try {
        showDesigner(page);
    } catch (...) {
        if (model)
            model->report(std::current_exception(), QStringLiteral("Formulare"));
        showFailure(KeldoraKit::errorMessage(std::current_exception()));
    }
}

void DesignerDialog::showDesigner(QByteArray reply)
{
    const DesignerPage page = DesignerPage::read(reply);
    ShellSetup setup;
    if (m_kind == Kind::form) {
        std::optional<FormDraft> form = m_request.id ? std::nullopt : std::optional(FormDraft::fresh());
        for (const FormDraft &stored : page.forms) {
            if (m_request.id && stored.id == m_request.id)
                form = stored;
        }
        if (!form)
            return showFailure(QString::fromUtf8(missingRecord(m_kind)));
        auto *designer = new FormDesignerModel(*m_model, std::move(*form), page.options, this);
        m_designer = designer;
        setup.title = titleField(designer->form().name, QStringLiteral("Formular-Name"),
                                 [designer = QPointer(designer)](const QString &text) {
                                     if (designer)
                                         designer->editForm([&](FormDraft &edited) { edited.name = text; });
                                 });
        setup.addGroups = groupsTitled(QStringLiteral("Eingabefelder"));
        setup.emptyHint = QStringLiteral("Füge rechts dein erstes Feld hinzu.");
        setup.inspector = [designer](QWidget *parent) { return formFieldInspector(*designer, parent); };
        setup.settings = new FormSettingsPanel(*designer);
    } else {
        std::optional<QuestionnaireDraft> questionnaire =
            m_request.id ? std::nullopt : std::optional(QuestionnaireDraft());
        for (const QuestionnaireDraft &stored : page.questionnaires) {
            if (m_request.id && stored.id == m_request.id)
                questionnaire = stored;
        }
        if (!questionnaire)
            return showFailure(QString::fromUtf8(missingRecord(m_kind)));
        auto *designer = new QuestionnaireBuilderModel(*m_model, std::move(*questionnaire), this);
        m_designer = designer;
        setup.title =
            titleField(designer->questionnaire().name, QStringLiteral("Name des Fragebogens"),
                       [designer = QPointer(designer)](const QString &text) {
                           if (designer)
                               designer->editQuestionnaire([&](QuestionnaireDraft &edited) { edited.name = text; });
                       });
        setup.addGroups = groupsTitled(QStringLiteral("Fragen"));
        setup.emptyHint = QStringLiteral("Füge rechts deine erste Frage hinzu.");
        setup.inspector = [designer](QWidget *parent) { return questionInspector(*designer, parent); };
        QPlainTextEdit *description = multiLineField(3, 6, nullptr);
        description->setObjectName(QStringLiteral("questionnaireDescription"));
        description->setPlainText(designer->questionnaire().description);
        connect(description, &QPlainTextEdit::textChanged, description, [designer = QPointer(designer), description] {
            if (designer)
                designer->editQuestionnaire(
                    [&](QuestionnaireDraft &edited) { edited.description = description->toPlainText(); });
        });
        setup.settings = UI::PageParts::labelled(QStringLiteral("Beschreibung (optional)"), description, nullptr);
    }
    m_shell = new FieldEditorShell(*m_designer, std::move(setup), this);
    m_shell->saveButton()->setAutoDefault(false);
    m_shell->saveButton()->setDefault(false);
    connect(m_shell, &FieldEditorShell::closeRequested, this, &QDialog::reject);
    if (auto *form = qobject_cast<FormDesignerModel *>(m_designer.data())) {
        m_shell->setAccent(form->accent());
        connect(form, &FieldDesignerModel::recordChanged, m_shell,
                [shell = m_shell, form] { shell->setAccent(form->accent()); });
    } else {
        m_shell->setAccent(UI::Color::keldora(UI::Color::Appearance::light));
    }
    m_stack->addWidget(m_shell);
    m_stack->setCurrentWidget(m_shell);
}

void DesignerDialog::showFailure(const QString &text)
{
    auto *failure = new UI::LoadFailure(this);
    failure->setDescription(text);
    connect(failure, &UI::ContentUnavailable::actionTriggered, this, [this, failure] {
        m_stack->setCurrentIndex(0);
        failure->deleteLater();
        load();
    });
    m_stack->addWidget(failure);
    m_stack->setCurrentWidget(failure);
}

} // namespace Keldora::FieldDesigner

namespace Keldora {

QDialog *openFormDesigner(SessionContext &model, DesignerRequest request, QWidget *parent)
{
    return presentSheet(
        new FieldDesigner::DesignerDialog(model, FieldDesigner::DesignerDialog::Kind::form, request, parent));
}

QDialog *openQuestionnaireBuilder(SessionContext &model, DesignerRequest request, QWidget *parent)
{
    return presentSheet(
        new FieldDesigner::DesignerDialog(model, FieldDesigner::DesignerDialog::Kind::questionnaire, request, parent));
}

} // namespace Keldora
