#include "NewsBody.h"

#include "Shell/NewsPanel/WebLinkButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Keldora {

using KeldoraKit::InlineIntent;
using KeldoraKit::NewsBlock;

namespace {

QLabel *textLabel(const QString &markup, QWidget *parent)
{
    auto *label = new QLabel(markup, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // At the top of its place, where a list's marker stands, however tall the row makes it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(false);
    // As tall as its lines at the width it is given: a policy set here keeps the word wrap's height
    // for width, or the label would stand as tall as its text wrapped at its narrowest.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) { openTextLink(QUrl(link)); });
    return label;
}

} // namespace

NewsBody::NewsBody(const QList<NewsBlock> &blocks, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (const NewsBlock &block : blocks) {
        QLabel *text = textLabel(html(block.text), this);
        switch (block.kind) {
        case NewsBlock::Kind::heading: {
            QFont font = text->font();
            font.setWeight(QFont::DemiBold);
            text->setFont(font);
            text->setContentsMargins(0, 2, 0, 0);
            layout->addWidget(text);
            break;
        }
        case NewsBlock::Kind::paragraph: layout->addWidget(text); break;
        case NewsBlock::Kind::bullet: {
            auto *row = new QHBoxLayout;
            row->setContentsMargins(4, 0, 0, 0);
            row->setSpacing(6);
            auto *mark = new QLabel(marker(block), this);
            mark->setForegroundRole(QPalette::PlaceholderText);
            row->addWidget(mark, 0, Qt::AlignTop);
            row->addWidget(text, 1);
            layout->addLayout(row);
            break;
        }
        }
    }
}

QString NewsBody::html(const KeldoraKit::StyledText &text)
{
    QString markup;
    for (const KeldoraKit::StyledRun &run : text.runs()) {
        QString part = run.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        const auto wrap = [&part](InlineIntent intent, const KeldoraKit::InlineIntents &intents, QStringView tag) {
            if (intents.testFlag(intent))
                part = QStringLiteral("<%1>%2</%1>").arg(tag, part);
        };
        wrap(InlineIntent::code, run.intents, u"code");
        wrap(InlineIntent::emphasized, run.intents, u"i");
        wrap(InlineIntent::stronglyEmphasized, run.intents, u"b");
        wrap(InlineIntent::strikethrough, run.intents, u"s");
        if (run.link)
            part = QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(run.link->toString(QUrl::FullyEncoded).toHtmlEscaped(), part);
        markup += part;
    }
    // Runs of spaces stay as the body has them (preformatted text keeps its indentation).
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(markup);
}

QString NewsBody::marker(const NewsBlock &bullet)
{
    return bullet.number ? QStringLiteral("%1.").arg(*bullet.number) : QStringLiteral("•");
}

} // namespace Keldora
