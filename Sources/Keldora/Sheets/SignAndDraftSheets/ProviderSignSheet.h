#pragma once

#include "Sheets/SheetForm.h"
#include "Sheets/SignAndDraftSheets/SignaturePad.h"

#include <QPointer>

class Client;
class QLineEdit;

namespace Keldora {

namespace UI {
class ScreenContext;
}

// What countersigning a document sends: the signer's name as typed and the signature, drawn on a
// pad and rendered at 440 × 180 points.
struct ProviderSignature {
    qint64 documentId{};
    QString name;
    SignaturePad::Strokes strokes;

    static constexpr QSizeF size{440, 180};

    // A name besides blanks and a drawn stroke (a click alone draws nothing).
    bool canSave() const;
};

// Records the studio's signature on the document; an image that cannot be made sends nothing and fails.
QCoro::Task<> signAsProvider(Client &api, ProviderSignature signature);

// "Gegenzeichnen": the studio countersigns a document with a name and a drawn signature.
class ProviderSignSheet : public SheetForm {
    Q_OBJECT

public:
    ProviderSignSheet(UI::ScreenContext &context, qint64 documentId, QWidget *parent = nullptr);

    qint64 documentId() const { return m_signature.documentId; }
    QLineEdit *nameField() const { return m_name; }
    SignaturePad *pad() const { return m_pad; }
    QPushButton *clearButton() const { return m_clear; }

private:
    void readFields();

    QPointer<UI::ScreenContext> m_context;
    ProviderSignature m_signature;
    QLineEdit *m_name;
    SignaturePad *m_pad;
    QPushButton *m_clear;
};

QDialog *openProviderSignSheet(UI::ScreenContext &context, qint64 documentId, QWidget *parent);

} // namespace Keldora
