#pragma once

#include <QWidget>

#include <memory>

namespace Keldora {

class SessionContext;
struct SignatureState;

// "E-Mail": the studio's mailboxes as the server holds them (add, edit, default, test, fetch,
// import again, remove) and the e-mail signature below them.
class EmailPane : public QWidget {
    Q_OBJECT

public:
    explicit EmailPane(SessionContext &model, QWidget *parent = nullptr);
    ~EmailPane() override;

    QWidget *loader() const { return m_loader; }

private:
    QWidget *m_loader;
    // The signature as edited, from the first load on; reloads of the settings leave it alone.
    std::shared_ptr<SignatureState> m_signature;
};

} // namespace Keldora
