#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace KeldoraKit {

// A record as the operations name it: its kind, the tag of the operations that read and write it
// ("projects"), and its id.
struct RecordRef {
    QString kind;
    qint64 id{};
    friend bool operator==(const RecordRef &, const RecordRef &) = default;
};

size_t qHash(const RecordRef &record, size_t seed = 0);

// The records that one answered call of `operation` ("projects_get" or "projects.get") shows gone from
// the server. A reply of 404 that names its missing record ({"error": {"record": {kind, id}}}) names
// that one, whatever the request holds. Another reply of 404 names the one record whose "id" its
// request holds, unless the request also names another record by a member "…Id" or "…Ids" (the reply
// may be about that one), or its "id" names a part of a record (a questionnaire's answers,
// "questionnaires.deleteResponse"). An accepted
// deletion ("….delete" answered in 2xx, its result not ok false) names the records of its "id" or "ids".
// Any other call names none.
QList<RecordRef> goneBy(const QString &operation, const QByteArray &request, int status, const QByteArray &reply);

} // namespace KeldoraKit
