#include "KeptNotice.h"

#include "UI/KeptRoom.h"

#include <QFontMetrics>
#include <QFormLayout>

#include <algorithm>
#include <climits>

namespace Keldora::UI {

KeptNotice::KeptNotice(QWidget *parent, QStringList mayShow)
    : QLabel(parent)
    , m_mayShow(std::move(mayShow))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    // Its room follows its width also before it has a text of its own.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    hide();
}

KeptNotice *KeptNotice::addTo(QFormLayout &form, QStringList mayShow)
{
    auto *notice = new KeptNotice(form.parentWidget(), std::move(mayShow));
    form.addRow(QString(), notice);
    keepRowRoomWhileHidden(form, *notice);
    return notice;
}

void KeptNotice::say(const QString &text)
{
    if (!text.isEmpty())
        setText(text);
    setVisible(!text.isEmpty());
}

int KeptNotice::roomFor(int width) const
{
    const QMargins margins = contentsMargins();
    const int lineWidth = std::max(1, width - margins.left() - margins.right() - 2 * margin());
    const QFontMetrics metrics(font());
    int lines = metrics.lineSpacing();
    for (const QString &said : m_mayShow)
        lines = std::max(
            lines,
            metrics.boundingRect(QRect(0, 0, lineWidth, INT_MAX), Qt::TextWordWrap | alignment(), said).height());
    return lines + margins.top() + margins.bottom() + 2 * margin();
}

int KeptNotice::heightForWidth(int width) const
{
    return std::max(QLabel::heightForWidth(width), roomFor(width));
}

QSize KeptNotice::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    return {hint.width(), std::max(hint.height(), roomFor(hint.width()))};
}

} // namespace Keldora::UI
