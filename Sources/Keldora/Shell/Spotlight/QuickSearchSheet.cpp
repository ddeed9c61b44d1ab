#include "QuickSearchSheet.h"

#include "Shell/Spotlight/QuickSearchModel.h"
#include "Shell/Spotlight/SearchField.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/ContentUnavailable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

namespace Keldora {

namespace {

// What a click on a row opens: a contact or a project, and its id.
enum Role { contactRole = Qt::UserRole, idRole };

struct Target {
    bool contact;
    qint64 id;
};

QString noResultsTitle(const QString &query)
{
    return QStringLiteral("Keine Ergebnisse für „%1“").arg(query);
}

void addHeader(QListWidget &list, const QString &title)
{
    auto *item = new QListWidgetItem(title, &list);
    item->setFlags(Qt::NoItemFlags);
    QFont font = list.font();
    font.setWeight(QFont::DemiBold);
    item->setFont(font);
}

void addRow(QListWidget &list, const QString &symbol, const QString &title, const QString &subtitle, Target target)
{
    auto *item = new QListWidgetItem(&list);
    item->setIcon(UI::AppSymbol::icon(symbol, 16, UI::SymbolInk::brand(&list)));
    item->setData(contactRole, target.contact);
    item->setData(idRole, target.id);
    auto *label = new QLabel(&list);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setTextFormat(Qt::RichText);
    QString text = title.toHtmlEscaped();
    if (!subtitle.isEmpty()) {
        const QString grey = list.palette().color(QPalette::PlaceholderText).name();
        text += QStringLiteral("<br><span style=\"font-size:small; color:%1\">%2</span>")
                    .arg(grey, subtitle.toHtmlEscaped());
    }
    label->setText(text);
    label->setContentsMargins(28, 4, 4, 4);
    item->setSizeHint(label->sizeHint());
    list.setItemWidget(item, label);
}

} // namespace

QuickSearchSheet::QuickSearchSheet(AppModel &model, QWidget *parent, QuickSearch::Pause wait)
    : QDialog(parent)
    , m_model(new QuickSearchModel(model, std::move(wait), this))
    , m_field(new QLineEdit(this))
    , m_list(new QListWidget(this))
    , m_hint(new UI::ContentUnavailable({QStringLiteral("magnifyingglass"), QStringLiteral("Suchen"),
                                         QStringLiteral("Mindestens zwei Zeichen."), QString()},
                                        this))
    , m_noResults(new UI::ContentUnavailable({QStringLiteral("magnifyingglass"), QString(),
                                              QStringLiteral("Überprüfe die Schreibweise oder starte eine neue Suche."),
                                              QString()},
                                             this))
    , m_pages(new QStackedWidget(this))
{
    // The notice names the query as typed, never read as markup.
    m_noResultsTitle = m_noResults->findChild<QLabel *>(QStringLiteral("title"));
    m_noResultsTitle->setTextFormat(Qt::PlainText);
    setWindowTitle(QStringLiteral("Suchen"));
    setFixedSize(560, 420);

    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(14, 14, 14, 14);
    addSearchField(*searchRow, *m_field, QStringLiteral("Projekte und Kontakte suchen"), 15, 15);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);

    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_hint);
    m_pages->addWidget(m_noResults);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(searchRow);
    layout->addWidget(divider);
    layout->addWidget(m_pages, 1);

    connect(m_field, &QLineEdit::textChanged, m_model, &QuickSearchModel::setQuery);
    connect(m_model, &QuickSearchModel::queryChanged, this, [this] {
        if (m_field->text() != m_model->query())
            m_field->setText(m_model->query());
        showEmptyState();
    });
    connect(m_model, &QuickSearchModel::resultChanged, this, &QuickSearchSheet::showResult);
    connect(m_list, &QListWidget::itemClicked, this, [this](const QListWidgetItem *item) {
        if (!item->data(idRole).isValid())
            return; // a section header
        const qint64 id = item->data(idRole).toLongLong();
        if (item->data(contactRole).toBool())
            m_model->openContact(id);
        else
            m_model->openProject(id);
        accept();
    });
    showResult();
}

QWidget *QuickSearchSheet::shownPage() const
{
    return m_pages->currentWidget();
}

void QuickSearchSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_model->takePreparedQuery();
    m_field->setFocus();
}

void QuickSearchSheet::showResult()
{
    m_list->clear();
    if (const auto &result = m_model->result()) {
        if (!result->projects.isEmpty())
            addHeader(*m_list, QStringLiteral("Projekte"));
        for (const auto &project : result->projects)
            addRow(*m_list, QStringLiteral("folder"), project.title, project.subtitle, {false, project.id});
        if (!result->contacts.isEmpty())
            addHeader(*m_list, QStringLiteral("Kontakte"));
        for (const auto &contact : result->contacts)
            addRow(*m_list, QStringLiteral("person"), contact.name, contact.subtitle, {true, contact.id});
    }
    showEmptyState();
}

void QuickSearchSheet::showEmptyState()
{
    switch (m_model->emptyState()) {
    case QuickSearchModel::EmptyState::hint: m_pages->setCurrentWidget(m_hint); break;
    case QuickSearchModel::EmptyState::noResults:
        m_noResultsTitle->setText(noResultsTitle(m_model->query()));
        m_pages->setCurrentWidget(m_noResults);
        break;
    case QuickSearchModel::EmptyState::none: m_pages->setCurrentWidget(m_list); break;
    }
}

} // namespace Keldora
