#pragma once

#include "Screens/Invoices/OverviewResult.h"

#include <QString>

#include <optional>
#include <QWidget>

class QLabel;
class QTabBar;
class QTableView;

namespace Keldora {

class NavigationContext;
class InvoiceListModel;

namespace UI {
class LoadableBase;
template <class T>
class Loadable;
template <class T>
class ValueParts;
} // namespace UI

// The section "Rechnungen", titled "Angebote & Rechnungen": the tabs "Rechnungen", "Angebote" and
// "Leistungen" with their counts, the open sum, the table of documents (a row opens its detail) and
// the catalogue, from one invoices.overview call; the accounting export and "Neu". A document that cannot
// be read is left out of its list, which says how many were.
class InvoicesView : public QWidget {
    Q_OBJECT

public:
    enum class Tab { bills, offers, services };

    explicit InvoicesView(NavigationContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const;
    InvoiceListModel &rows() const { return *m_rows; }
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    // "Offen: 1.234,56 €" on the tab "Rechnungen" while something is open, else empty.
    QLabel *subtitle() const { return m_subtitle; }
    // The loaded content's parts; null before the first value.
    QTabBar *tabBar() const;
    QTableView *table() const;

    // "Offen: " and the open sum, only on the invoices' tab and from one cent up.
    static QString openSubtitle(Tab tab, qint64 openBillTotal);
    // The line above a list that left out documents it could not read: "1 Beleg konnte nicht gelesen
    // werden.", "3 Belege konnten nicht gelesen werden."; empty while every document was read.
    static QString unreadableNote(qsizetype count);

    void exportAccounting();
    void createDocument(const QString &type);

private:
    // The content, built once on `page` and handed each overview and each change of tab.
    QWidget *buildContent(UI::ValueParts<OverviewResult> &parts, QWidget *page);

    NavigationContext &m_model;
    Tab m_tab = Tab::bills;
    // The selected document, kept over reloads and tab changes.
    std::optional<qint64> m_selected;
    InvoiceListModel *m_rows;
    QLabel *m_subtitle;
    UI::Loadable<OverviewResult> *m_loader;
};

} // namespace Keldora
