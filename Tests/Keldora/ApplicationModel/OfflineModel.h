#pragma once

// An application model over a server that cannot be reached, for tests of what the window makes of
// the model's state: the tests set the status and the navigation themselves.
#include "ModelParts.h"

#include <QTest>

namespace KeldoraTest {

class OfflineModel {
public:
    OfflineModel()
    {
        // Port 9 (discard) is closed on loopback: every call fails at once.
        const QUrl apiBase(QStringLiteral("http://127.0.0.1:9/api/v1"));
        m_model = m_parts.model(apiBase, m_parts.authClient(apiBase, std::make_shared<KeldoraKit::MemoryTokenStore>()));
        settled = QTest::qWaitFor([this] { return m_model->status() != Keldora::AppModel::Status::loading; }, 10'000);
    }

    // Whether the start-up restore has come to an end (offline, with nothing stored).
    bool settled = false;

    Keldora::AppModel &operator*() { return *m_model; }
    Keldora::AppModel *operator->() { return m_model.get(); }

private:
    ModelParts m_parts;
    std::unique_ptr<Keldora::AppModel> m_model;
};

} // namespace KeldoraTest
