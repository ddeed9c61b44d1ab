#pragma once

#include <QByteArray>
#include <QString>

namespace KeldoraServer::BrowserSignInPages {

// The page that asks for e-mail and password; `email` is filled in again after a refusal.
QByteArray passwordPage(const QString &provider, const QString &codeChallenge, const QString &email,
                        const QString &error);
// The page that asks for the second factor of a pending challenge ("totp" or "email").
QByteArray codePage(const QString &provider, const QString &codeChallenge, const QString &challenge,
                    const QString &factor, const QString &notice);

} // namespace KeldoraServer::BrowserSignInPages
