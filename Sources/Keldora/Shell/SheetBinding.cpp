#include "SheetBinding.h"

#include "UI/SheetHost.h"

#include <QDialog>

namespace Keldora {

SheetBinding::SheetBinding(QWidget &host, Identity identity, Build build, std::function<void()> dismiss)
    : QObject(&host)
    , m_host(host)
    , m_identity(std::move(identity))
    , m_build(std::move(build))
    , m_dismiss(std::move(dismiss))
{
    sync();
}

void SheetBinding::sync()
{
    const std::optional<int> wanted = m_identity();
    if (wanted == m_shown && (m_sheet || !wanted))
        return;
    if (m_sheet) {
        QDialog *old = m_sheet;
        m_sheet = nullptr;
        old->disconnect(this);
        old->close();
    }
    m_shown = wanted;
    if (!wanted)
        return;

    QDialog *sheet = m_build(*wanted, &m_host);
    m_sheet = sheet;
    connect(sheet, &QDialog::finished, this, [this] {
        m_sheet = nullptr;
        m_shown.reset();
        m_dismiss();
    });
    UI::presentSheet(sheet);
}

} // namespace Keldora
