#include "AITargetPicker.h"

#include "ApplicationModel/NavigationContext.h"
#include "ApplicationModel/QuickSearch.h"
#include "Screens/Assistant/AIKit.h"
#include "Screens/Assistant/AISession.h"
#include "UI/AppSymbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using KeldoraKit::KeldoAI::Target;

QString kindSymbol(const QString &kind)
{
    return kind == u"project" ? QStringLiteral("rectangle.split.3x1") : QStringLiteral("person.text.rectangle");
}

// Spaces and tabs off both ends; other white space stays.
QString trimmedOfBlanks(QString text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && blank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

AITargetPicker::AITargetPicker(AISession &session, const QString &placeholder, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_search(new QuickSearch(session.model(), std::chrono::milliseconds(200), {}, this))
{
    const AIKit::Palette &kai = AIKit::palette(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_searchRow = new QWidget(this);
    m_searchRow->setObjectName(QStringLiteral("searchRow"));
    m_searchRow->setAttribute(Qt::WA_StyledBackground);
    m_searchRow->setFixedHeight(36);
    m_searchRow->setStyleSheet(
        AIKit::fieldStyleSheet(QStringLiteral("#searchRow"))
        + QStringLiteral(" #searchRow QLineEdit { background: transparent; border: none; padding: 0; }"));
    auto *searchLayout = new QHBoxLayout(m_searchRow);
    searchLayout->setContentsMargins(12, 0, 12, 0);
    searchLayout->setSpacing(8);
    auto *glass = new QLabel(m_searchRow);
    glass->setPixmap(
        UI::AppSymbol::pixmap(QStringLiteral("magnifyingglass"), 13, kai.mutedForeground, devicePixelRatioF()));
    searchLayout->addWidget(glass);
    m_field = new QLineEdit(m_searchRow);
    m_field->setPlaceholderText(placeholder);
    m_field->setFrame(false);
    searchLayout->addWidget(m_field, 1);
    m_spinner = new QLabel(QStringLiteral("…"), m_searchRow);
    m_spinner->hide();
    searchLayout->addWidget(m_spinner);
    column->addWidget(m_searchRow);

    m_hits = new QListWidget(this);
    m_hits->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_hits->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; border: 1px solid %2; border-radius: 10px; padding: 4px; }"
                       "QListWidget::item { padding: 6px 10px; border-radius: 8px; }"
                       "QListWidget::item:hover { background: %3; }")
            .arg(kai.popover.name(), kai.border.name(), kai.muted.name()));
    m_hits->hide();
    column->addWidget(m_hits);

    m_chosen = new QWidget(this);
    m_chosen->setObjectName(QStringLiteral("chosen"));
    m_chosen->setAttribute(Qt::WA_StyledBackground);
    m_chosen->setStyleSheet(QStringLiteral("#chosen { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                .arg(kai.background.name(), kai.border.name()));
    auto *chosenLayout = new QHBoxLayout(m_chosen);
    chosenLayout->setContentsMargins(12, 8, 12, 8);
    chosenLayout->setSpacing(8);
    m_kindSymbol = new QLabel(m_chosen);
    m_kind = new QLabel(m_chosen);
    m_kind->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(kai.mutedForeground.name()));
    m_title = new QLabel(m_chosen);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font-weight: 500;"));
    m_remove = AIKit::button(QString(), AIKit::Variant::ghost, AIKit::Size::iconXs, m_chosen, QStringLiteral("xmark"));
    m_remove->setToolTip(QStringLiteral("Auswahl entfernen"));
    m_remove->setAccessibleName(QStringLiteral("Auswahl entfernen"));
    chosenLayout->addWidget(m_kindSymbol);
    chosenLayout->addWidget(m_kind);
    chosenLayout->addWidget(m_title, 1);
    chosenLayout->addWidget(m_remove);
    column->addWidget(m_chosen);

    // The indicator shows from the start of the pause in typing until the answer is in.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString query = trimmedOfBlanks(text);
        m_spinner->setVisible(query.size() >= QuickSearch::minimumLength);
        m_search->search(query);
    });
    connect(m_search, &QuickSearch::resultChanged, this, &AITargetPicker::showHits);
    connect(m_search, &QuickSearch::loadingChanged, this, [this] { m_spinner->setVisible(m_search->loading()); });
    connect(m_hits, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const Target hit{item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toLongLong(), item->text()};
        m_field->clear();
        m_search->cancel();
        m_session.setTarget(hit);
    });
    connect(m_remove, &QPushButton::clicked, this, [this] { m_session.setTarget(std::nullopt); });
    connect(&m_session, &AISession::targetChanged, this, &AITargetPicker::showTarget);
    showTarget();
}

void AITargetPicker::showTarget()
{
    const std::optional<Target> &target = m_session.target();
    m_chosen->setVisible(target.has_value());
    m_searchRow->setVisible(!target);
    if (target) {
        m_search->cancel();
        m_hits->hide();
        const AIKit::Palette &kai = AIKit::palette(this);
        m_kindSymbol->setPixmap(
            UI::AppSymbol::pixmap(kindSymbol(target->kind), 14, kai.mutedForeground, devicePixelRatioF()));
        m_kind->setText(target->isProject() ? QStringLiteral("Projekt") : QStringLiteral("Kontakt"));
        m_title->setText(target->title);
    }
}

void AITargetPicker::showHits()
{
    m_hits->clear();
    const AIKit::Palette &kai = AIKit::palette(this);
    if (const auto &result = m_search->result()) {
        const auto add = [&](const QString &kind, qint64 id, const QString &title) {
            auto *item =
                new QListWidgetItem(UI::AppSymbol::icon(kindSymbol(kind), 14, kai.mutedForeground), title, m_hits);
            item->setData(Qt::UserRole, kind);
            item->setData(Qt::UserRole + 1, id);
        };
        for (const auto &project : result->projects)
            add(QStringLiteral("project"), project.id, project.title);
        for (const auto &contact : result->contacts)
            add(QStringLiteral("contact"), contact.id, contact.name);
    }
    m_hits->setVisible(m_hits->count() > 0 && !m_session.target());
    m_hits->setFixedHeight(std::min(256, m_hits->count() * 32 + 10));
}

} // namespace Keldora
