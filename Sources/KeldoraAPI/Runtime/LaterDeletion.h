#pragma once

#include <QObject>

namespace KeldoraAPI {

// Deletes an object on a later turn of the event loop: for an object whose signal may still be on its
// way out while the one that holds it ends.
struct LaterDeletion {
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace KeldoraAPI
