#include "KeptNotice.h"

#include "UI/KeptRoom.h"

#include <QFontMetrics>
#include <QFormLayout>

#include <algorithm>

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

void KeptNotice::addTo(QFormLayout &form)
{
    form.addRow(QString(), this);
    keepRowRoomWhileHidden(form, *this);
}

void KeptNotice::say(const QString &text)
{
    if (!text.isEmpty())
        setText(text);
    setVisible(!text.isEmpty());
}

int KeptNotice::roomFor(int width) const
{
    // Measured as a label like it lays each text out, so that the room is the height it shows in.
    QLabel measure;
    measure.setFont(font());
    measure.setTextFormat(textFormat());
    measure.setTextInteractionFlags(textInteractionFlags());
    measure.setWordWrap(true);
    measure.setContentsMargins(contentsMargins());
    measure.setMargin(margin());
    measure.setIndent(indent());
    measure.setText(QStringLiteral("M"));
    int room = measure.heightForWidth(width);
    for (const QString &said : m_mayShow) {
        measure.setText(said);
        room = std::max(room, measure.heightForWidth(width));
    }
    return room;
}

int KeptNotice::heightForWidth(int width) const
{
    return std::max(QLabel::heightForWidth(width), roomFor(width));
}

QSize KeptNotice::sizeHint() const
{
    // As wide as a label would take its longest text, at most the width Qt gives a wrapped label.
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    int natural = QLabel::sizeHint().width();
    for (const QString &said : m_mayShow)
        natural = std::max(natural,
                           std::min(metrics.horizontalAdvance(said), 80 * metrics.averageCharWidth()) + margins.left()
                               + margins.right() + 2 * margin());
    return {natural, heightForWidth(natural)};
}

} // namespace Keldora::UI
