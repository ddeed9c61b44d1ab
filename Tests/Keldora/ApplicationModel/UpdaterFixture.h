// What an update check runs in: the program at version 1.4.0, and a network to fetch the feed over.
#pragma once

#include "Support/ApplicationVersionScope.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace KeldoraTest {

class UpdaterFixture : public testing::Test {
protected:
    ApplicationVersionScope m_version{QStringLiteral("1.4.0")};
    QNetworkAccessManager m_network;
};

} // namespace KeldoraTest
