#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace Keldora {

// Keeps a window-modal sheet in step with a value of the model. The sheet's identity is what
// `identity` returns: none shows no sheet, a value shows the sheet `build` makes for it, and another
// value replaces the sheet, which opens as every sheet does (`UI::presentSheet`, under the sheets'
// heading). When the user or the sheet itself closes it, `dismiss` is called so the
// model lets go of the value; a sheet closed because the value changed calls nothing.
class SheetBinding : public QObject {
    Q_OBJECT

public:
    using Identity = std::function<std::optional<int>()>;
    using Build = std::function<QDialog *(int identity, QWidget *host)>;

    SheetBinding(QWidget &host, Identity identity, Build build, std::function<void()> dismiss);

    // Brings the sheet in line with the current identity; connect the model's change signal here.
    void sync();
    QDialog *sheet() const { return m_sheet; }

private:
    QWidget &m_host;
    Identity m_identity;
    Build m_build;
    std::function<void()> m_dismiss;
    std::optional<int> m_shown;
    QPointer<QDialog> m_sheet;
};

} // namespace Keldora
