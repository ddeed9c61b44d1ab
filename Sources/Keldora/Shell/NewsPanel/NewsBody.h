#pragma once

#include "KeldoraKit/News/NewsBlock.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace Keldora {

// The body of a news item: its blocks one below the other, headings semibold, bullets with their
// number or "•". The text can be selected; a link opens in the browser (http and https only).
class NewsBody : public QWidget {
    Q_OBJECT

public:
    explicit NewsBody(const QList<KeldoraKit::NewsBlock> &blocks, QWidget *parent = nullptr);

    // A styled text as label markup: every character escaped, the styles as tags, links as anchors.
    static QString html(const KeldoraKit::StyledText &text);
    // The marker of a bullet: "3." for a numbered one, else "•".
    static QString marker(const KeldoraKit::NewsBlock &bullet);
};

} // namespace Keldora
