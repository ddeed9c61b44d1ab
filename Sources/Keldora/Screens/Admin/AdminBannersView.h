#pragma once

#include "UI/ValueParts.h"

#include "KeldoraAPI/Schemas/PlatformBanner.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDialog;
class QPushButton;
class QScrollArea;

namespace Keldora {

namespace UI {
class ScreenContext;
}
struct BannerDraft;

namespace UI {
class LoadableBase;
}

// The console's tab "Hinweise": every platform banner in the server's order with its switch, its
// preview (tags as blanks, shown as plain text) and caption, "Bearbeiten" and the trash button, and
// "Hinweis anlegen …" below them.
class AdminBannersView : public QWidget {
    Q_OBJECT

public:
    explicit AdminBannersView(UI::ScreenContext &model, QWidget *parent = nullptr);

    UI::LoadableBase *loader() const;
    // The switch of each banner, in the list's order; empty before the first load.
    QList<QCheckBox *> switches() const;
    QPushButton *createButton() const;

    void setActive(qint64 id, bool active);
    // Asks before the banner goes, naming it by its `preview`.
    void remove(qint64 id, const QString &preview);
    // Opens the banner editor for the draft.
    void edit(BannerDraft draft);

Q_SIGNALS:
    void sheetOpened(QDialog *sheet);

private:
    // Built once and handed each list: a banner's row is kept by its id and built anew only when the
    // banner changed.
    UI::PartsView<QList<Components::Schemas::PlatformBanner>, QScrollArea> *content(QWidget *host);
    QWidget *row(const Components::Schemas::PlatformBanner &banner, QWidget *parent);

    UI::ScreenContext &m_model;
    UI::LoadableBase *m_loader;
    QPointer<QWidget> m_list;
    QPointer<QPushButton> m_create;
};

} // namespace Keldora
