#include "BrandingDocument.h"

namespace Keldora {

BrandingDocument::BrandingDocument(QObject *parent)
    : QObject(parent)
{
}

JSONPath BrandingDocument::path()
{
    return JSONPath([this]() -> const Root & { return m_object; }, [this](Root object) { edit(std::move(object)); });
}

void BrandingDocument::edit(Root object)
{
    if (!m_object)
        return;
    m_object = std::move(object);
    ++m_edits;
    Q_EMIT changed();
}

void BrandingDocument::replace(Root object)
{
    m_object = std::move(object);
    m_savedEdits = m_edits;
    Q_EMIT replaced();
    Q_EMIT changed();
}

void BrandingDocument::saved(quint64 editsSent)
{
    m_savedEdits = std::max(m_savedEdits, editsSent);
}

} // namespace Keldora
