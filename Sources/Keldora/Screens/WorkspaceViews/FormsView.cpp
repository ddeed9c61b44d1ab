#include "Screens/WorkspaceViews/FormsView.h"

#include "ApplicationModel/NavigationContext.h"
#include "UI/SegmentedPicker.h"
#include "Screens/FieldDesigner/FieldDesigner.h"
#include "Screens/WorkspaceViews/ListCard.h"
#include "UI/Alerts.h"
#include "UI/Card.h"
#include "UI/Desktop.h"
#include "UI/ElidedLabel.h"
#include "UI/Format.h"
#include "UI/KeyText.h"
#include "UI/Menu.h"
#include "UI/PageParts.h"
#include "UI/Perform.h"
#include "UI/ScreenTitle.h"
#include "UI/SmallViews.h"
#include "UI/ViewPlace.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/JSONReadings.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace Keldora {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

namespace {

const QString formsTabKey = QStringLiteral("forms.tab");

QWidget *busyIndicator(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    auto *busy = new QProgressBar(holder);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    busy->setAccessibleName(QStringLiteral("Wird geladen"));
    layout->addWidget(busy, 0, Qt::AlignCenter);
    return holder;
}

std::optional<qint64> recordId(const JSONObject &record)
{
    return KeldoraKit::intValue(record, QStringLiteral("id"));
}

} // namespace

FormsView::FormsView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_tabs(nullptr)
    , m_create(nullptr)
    , m_body(nullptr)
{
    setWindowTitle(QStringLiteral("Formulare & Fragebögen"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(UI::screenTitle(QStringLiteral("Formulare & Fragebögen"), bar));
    row->addStretch(1);
    m_tabs = new UI::SegmentedPicker({QStringLiteral("Formulare (0)"), QStringLiteral("Fragebögen (0)")},
                                     QStringLiteral("Bereich"), QStringLiteral("Bereich wählen"), bar);
    m_tabs->setCurrent(formsTab() ? 0 : 1);
    connect(m_tabs, &UI::SegmentedPicker::chosen, this, [this](int index) { setFormsTab(index == 0); });
    row->addWidget(m_tabs);
    row->addStretch(1);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { openForm(std::nullopt); });
    m_create = UI::PageParts::toolbarButton(
        QStringLiteral("Anlegen"), QStringLiteral("plus"),
        QStringLiteral("Neues Formular (%1) oder neuer Fragebogen").arg(UI::keyText(shortcut->key())), bar);
    m_create->setObjectName(QStringLiteral("createForm"));
    m_create->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new UI::Menu(m_create);
    QAction *form = menu->entry(QStringLiteral("Formular"), this, [this] { openForm(std::nullopt); });
    form->setShortcut(shortcut->key());
    menu->entry(QStringLiteral("Fragebogen"), this, [this] { openQuestionnaire(std::nullopt); });
    m_create->setMenu(menu);
    row->addWidget(m_create);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    m_body = busyIndicator(this);
    layout->addWidget(m_body, 1);
    model.onChangeOf({"forms", "questionnaires", "templates"}, this, [this] { load(); });
}

bool FormsView::formsTab() const
{
    return QSettings().value(formsTabKey, QStringLiteral("formulare")).toString() == u"formulare";
}

void FormsView::setFormsTab(bool forms)
{
    QSettings().setValue(formsTabKey, forms ? QStringLiteral("formulare") : QStringLiteral("fragebogen"));
    m_tabs->setCurrent(forms ? 0 : 1);
    rebuild();
    if (isVisible())
        load(); // the other tab shows what arrived from outside meanwhile
}

void FormsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load(); // also each time the hub comes on screen again: submissions arrive from outside
}

QCoro::Task<> FormsView::load()
{
    const QPointer<FormsView> self(this);
    const QPointer<NavigationContext> model = &m_model;
    const quint64 generation = ++m_generation;
    QByteArray reply;
    try {
        const auto auth = model->auth();
        auto loading = auth->rpcRaw(QStringLiteral("forms.page"), JSONValue::object(), model->apiBase());
        reply = co_await std::move(loading);
    } catch (...) {
        co_return; // offline or refused: the screen keeps what it shows
    }
    if (!self || generation != m_generation)
        co_return;
    try {
        m_page = FormsPage::read(reply);
    } catch (...) {
        m_model.report(std::current_exception(), QStringLiteral("Formulare"));
        co_return;
    }
    rebuild();
    Q_EMIT loaded();
}

void FormsView::rebuild()
{
    if (!m_page)
        return;
    m_tabs->buttons().at(0)->setText(QStringLiteral("Formulare (%1)").arg(m_page->forms.size()));
    m_tabs->buttons().at(1)->setText(QStringLiteral("Fragebögen (%1)").arg(m_page->questionnaires.size()));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *canvas = new QWidget(scroll);
    auto *centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(24, 24, 24, 24);
    QWidget *column = formsTab() ? formsContent(canvas) : questionnairesContent(canvas);
    column->setMaximumWidth(1000);
    centre->addWidget(column, 1, Qt::AlignTop | Qt::AlignHCenter);
    scroll->setWidget(canvas);
    UI::setShownThing(*scroll, formsTab() ? QStringLiteral("forms") : QStringLiteral("questionnaires"));
    UI::keepScrollPlaces(*m_body, *scroll);
    // The layout hands the old widget's item back to its caller.
    const std::unique_ptr<QLayoutItem> replaced(layout()->replaceWidget(m_body, scroll));
    scroll->show();
    m_body->hide();
    m_body->deleteLater();
    m_body = scroll;
}

QWidget *FormsView::formsContent(QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *column = UI::PageParts::column(parent, rows, 12);
    if (m_page->forms.isEmpty())
        rows->addWidget(
            UI::emptyHint(QStringLiteral("Noch keine Formulare — erstelle über „+ Formular“ oben rechts dein erstes "
                                         "öffentliches Anfrage-Formular für deine Website."),
                          column));
    for (const FormsPage::Form &form : m_page->forms) {
        auto *card = new ListCard(QStringLiteral("tablecells"), form.name,
                                  form.active ? std::nullopt : std::optional(QStringLiteral("inaktiv")),
                                  formSubtitle(m_page->links, form), !form.active, column);
        UI::setPlaceAnchor(*card, QStringLiteral("form:%1").arg(recordId(form.record).value_or(0)));
        const JSONObject record = form.record;
        connect(card, &ListCard::opened, this, [this, record] { openForm(record); });
        if (const auto address = formPublicAddress(m_page->links, form.slug))
            card->addAction(QStringLiteral("arrow.up.right.square"), QStringLiteral("Öffnen"),
                            [address = *address, record = UI::Desktop::linkTo(form.name, QStringLiteral("Formular"))] {
                                UI::Desktop::openLinkOf(address, record);
                            });
        card->addAction(QStringLiteral("pencil"), QStringLiteral("Bearbeiten"), [this, record] { openForm(record); });
        card->addAction(QStringLiteral("trash"), QStringLiteral("Löschen"),
                        [this, card, id = recordId(record).value_or(0), name = form.name] {
                            remove(card, QStringLiteral("forms.delete"), id,
                                   QStringLiteral("Formular „%1“ löschen?").arg(name));
                        });
        rows->addWidget(card);
    }

    auto *submissions = new UI::Card(QStringLiteral("Letzte Einsendungen"), column);
    submissions->setObjectName(QStringLiteral("recentSubmissions"));
    UI::setPlaceAnchor(*submissions, submissions->objectName());
    if (m_page->recentSubmissions.isEmpty())
        submissions->body()->addWidget(
            UI::PageParts::secondary(QStringLiteral("Noch keine Einsendungen."), submissions));
    for (const FormsPage::Submission &submission : m_page->recentSubmissions)
        submissions->body()->addWidget(submissionRow(submission, submissions));
    rows->addWidget(submissions);
    rows->addStretch(1);
    return column;
}

QWidget *FormsView::submissionRow(const FormsPage::Submission &submission, QWidget *parent)
{
    QWidget *row = UI::PageParts::borderedRow(parent);
    row->setObjectName(QStringLiteral("submission"));
    auto *lines = new QVBoxLayout(row);
    lines->setContentsMargins(10, 10, 10, 10);
    lines->setSpacing(3);
    auto *head = new QHBoxLayout;
    head->addWidget(UI::PageParts::medium(submission.formName.value_or(QStringLiteral("Formular")), row));
    head->addStretch(1);
    if (submission.projectId) {
        QPushButton *project = UI::PageParts::elidedLinkButton(QStringLiteral("→ ") + submission.projectTitle, row);
        connect(project, &QPushButton::clicked, this,
                [this, id = *submission.projectId] { m_model.open(SidebarItem::projects, Route::project(id)); });
        head->addWidget(project);
    }
    head->addWidget(UI::captionLabel(submission.createdAt ? UI::Format::dateTime(submission.createdAt)
                                                          : QStringLiteral("Zeitpunkt unbekannt"),
                                     row));
    lines->addLayout(head);
    const QString preview = submission.preview();
    QLabel *text = UI::asCaption(new UI::ElidedLabel(preview, row));
    text->setVisible(!preview.isEmpty());
    lines->addWidget(text);
    return row;
}

QWidget *FormsView::questionnairesContent(QWidget *parent)
{
    QVBoxLayout *rows = nullptr;
    QWidget *column = UI::PageParts::column(parent, rows, 12);
    if (m_page->questionnaires.isEmpty())
        rows->addWidget(UI::emptyHint(
            QStringLiteral("Noch keine Fragebögen — erstelle über „+ Fragebogen“ oben rechts deinen ersten "
                           "Fragenkatalog und sende ihn mit einem Klick an ein Projekt."),
            column));
    for (const FormsPage::Questionnaire &questionnaire : m_page->questionnaires) {
        auto *card = new ListCard(QStringLiteral("list.clipboard"), questionnaire.name, std::nullopt,
                                  QStringLiteral("%1 Fragen").arg(questionnaire.fieldCount), false, column);
        UI::setPlaceAnchor(*card, QStringLiteral("questionnaire:%1").arg(recordId(questionnaire.record).value_or(0)));
        const JSONObject record = questionnaire.record;
        connect(card, &ListCard::opened, this, [this, record] { openQuestionnaire(record); });
        card->addAction(QStringLiteral("pencil"), QStringLiteral("Bearbeiten"),
                        [this, record] { openQuestionnaire(record); });
        card->addAction(QStringLiteral("trash"), QStringLiteral("Löschen"),
                        [this, card, id = recordId(record).value_or(0), name = questionnaire.name] {
                            remove(card, QStringLiteral("questionnaires.delete"), id,
                                   QStringLiteral("Fragebogen „%1“ löschen?").arg(name));
                        });
        rows->addWidget(card);
    }
    rows->addStretch(1);
    return column;
}

// The designers load the page with their options themselves: the hub names the record by its id.
void FormsView::openForm(const std::optional<JSONObject> &record)
{
    Q_EMIT sheetOpened(openFormDesigner(m_model, {record ? recordId(*record) : std::nullopt}, this));
}

void FormsView::openQuestionnaire(const std::optional<JSONObject> &record)
{
    Q_EMIT sheetOpened(openQuestionnaireBuilder(m_model, {record ? recordId(*record) : std::nullopt}, this));
}

void FormsView::remove(QWidget *card, const QString &operation, qint64 id, const QString &question)
{
    // A desktop call may close the hub while the question waits: the answer runs through the model.
    const UI::Trigger trigger(card, operation + u':' + QString::number(id));
    const QPointer<NavigationContext> model = &m_model;
    if (trigger.running() || !UI::Alerts::confirmDestructive(question, QString(), QStringLiteral("Löschen")) || !model)
        return;
    UI::perform(*model, trigger, [model, operation, id]() -> QCoro::Task<> {
        const auto auth = model->auth();
        auto deleting = auth->rpcRaw(
            operation, JSONValue::object({{QStringLiteral("id"), JSONValue::number(double(id))}}), model->apiBase());
        co_await std::move(deleting);
    });
}

} // namespace Keldora
