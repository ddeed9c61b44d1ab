#pragma once

#include <QToolButton>
#include <QUrl>

namespace Keldora {

// Hands an address from the server or the help site to the desktop's browser, only when it is an
// http or https address with a host. Tells whether it did.
bool openWebLink(const QUrl &url);
// Hands a link of a text from the server to the desktop, only when it is a web address or a mail
// or telephone address (KeldoraKit::isLinkAddress). Tells whether it did.
bool openTextLink(const QUrl &url);

// A link in the brand colour with the symbol "arrow.up.right.square" that opens its address in the
// browser (through openWebLink).
class WebLinkButton : public QToolButton {
    Q_OBJECT

public:
    WebLinkButton(const QString &text, QUrl url, QWidget *parent = nullptr);

    const QUrl &url() const { return m_url; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void paintInBrandColour();

    QUrl m_url;
};

} // namespace Keldora
