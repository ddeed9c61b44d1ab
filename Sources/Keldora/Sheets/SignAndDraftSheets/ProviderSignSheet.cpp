#include "ProviderSignSheet.h"

#include "Sheets/SheetSave.h"
#include "UI/PlainText.h"

#include "KeldoraKit/Models.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Documents/DocumentsProviderSign.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace Keldora {

bool ProviderSignature::canSave() const
{
    return !UI::trimmedSpacesAndTabs(name).isEmpty() && SignaturePad::drawsLine(strokes);
}

QCoro::Task<> signAsProvider(Client &api, ProviderSignature signature)
{
    const std::optional<QString> image = SignaturePad::dataURL(signature.strokes, ProviderSignature::size);
    if (!image)
        throw KeldoraKit::APIError(0, QStringLiteral("signature_image"),
                                   QStringLiteral("Die Unterschrift konnte nicht als Bild erstellt werden."));
    Operations::DocumentsProviderSign::Input input;
    input.body.payload = {.id = signature.documentId, .signerName = signature.name, .signature = *image};
    auto signing = api.documentsProviderSign(std::move(input));
    const auto output = co_await std::move(signing);
    output.ok();
}

ProviderSignSheet::ProviderSignSheet(UI::ScreenContext &context, qint64 documentId, QWidget *parent)
    : SheetForm(QStringLiteral("Gegenzeichnen"), QStringLiteral("Unterschreiben"), 480, parent)
    , m_context(&context)
    , m_signature{.documentId = documentId}
    , m_name(new QLineEdit(this))
    , m_pad(new SignaturePad(this))
    , m_clear(new QPushButton(QStringLiteral("Löschen"), this))
{
    m_clear->setToolTip(QStringLiteral("Unterschrift zurücksetzen"));
    m_clear->setAutoDefault(false);
    form()->addRow(QStringLiteral("Name"), m_name);
    form()->addRow(m_pad);
    form()->addRow(QString(), m_clear);
    connect(m_name, &QLineEdit::textChanged, this, &ProviderSignSheet::readFields);
    connect(m_pad, &SignaturePad::strokesChanged, this, &ProviderSignSheet::readFields);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_pad->setStrokes({}); });
    setSaveAction([this] { return saveThenReload(m_context, &signAsProvider, m_signature); });
    readFields();
}

void ProviderSignSheet::readFields()
{
    m_signature.name = m_name->text();
    m_signature.strokes = m_pad->strokes();
    m_clear->setEnabled(!m_signature.strokes.isEmpty());
    setCanSave(m_signature.canSave());
}

QDialog *openProviderSignSheet(UI::ScreenContext &context, qint64 documentId, QWidget *parent)
{
    return presentSheet(new ProviderSignSheet(context, documentId, parent));
}

} // namespace Keldora
