#pragma once

#include <QString>

#include <optional>

namespace Keldora {

// What the offer and invoice editor is opened for: a new offer or invoice, optionally for a project
// and a customer, or a stored document by id. Its `id` names the open sheet.
struct InvoiceEditorRequest {
    enum class Kind { newDocument, edit };

    Kind kind = Kind::newDocument;
    std::optional<qint64> projectId; // new documents only
    std::optional<qint64> contactId; // new documents only
    QString type = QStringLiteral("angebot"); // "angebot" or "rechnung"; new documents only
    qint64 documentId = 0; // edit only

    static InvoiceEditorRequest newDocument(QString type, std::optional<qint64> projectId = std::nullopt,
                                            std::optional<qint64> contactId = std::nullopt);
    static InvoiceEditorRequest edit(qint64 documentId);

    // "edit-42"; "new-<project>-<contact>-<type>" with 0 for an absent id ("new-0-0-rechnung").
    QString id() const;

    // An absent id differs from the id 0, though both give the same `id` text.
    friend bool operator==(const InvoiceEditorRequest &, const InvoiceEditorRequest &) = default;
};

} // namespace Keldora
