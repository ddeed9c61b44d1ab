#include "DocumentCard.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/DocumentTexts.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "UI/ClockField.h"
#include "UI/PageParts.h"
#include "UI/Color.h"
#include "UI/Desktop.h"
#include "UI/Format.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Documents/DocumentsDelete.h"
#include "KeldoraAPI/Operations/Documents/DocumentsSend.h"
#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/WebAddress.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using Document = Components::Schemas::Document;

QColor toneColor(DocumentTexts::Line::Tone tone, const QWidget &widget)
{
    using Tone = DocumentTexts::Line::Tone;
    switch (tone) {
    case Tone::positive: return QColor(0x30, 0xA4, 0x6C);
    case Tone::warning: return QColor(0xFF, 0x95, 0x00);
    case Tone::negative:
    case Tone::negativeMedium: return QColor(0xE5, 0x48, 0x4D);
    case Tone::secondary: break;
    }
    return widget.palette().color(QPalette::PlaceholderText);
}

// A step's dot between its two connectors, in the brand colour when done.
class StepMarker : public QWidget {
public:
    StepMarker(std::optional<bool> left, bool done, std::optional<bool> right, QWidget *parent)
        : QWidget(parent)
        , m_left(left)
        , m_done(done)
        , m_right(right)
    {
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto colour = [this](bool done) {
            return done ? UI::Color::keldora(palette())
                        : UI::Color::withAlpha(palette().color(QPalette::PlaceholderText), 0.25);
        };
        const qreal middle = width() / 2.0;
        if (m_left)
            painter.fillRect(QRectF(0, 4, middle - 5, 2), colour(*m_left));
        if (m_right)
            painter.fillRect(QRectF(middle + 5, 4, width() - middle - 5, 2), colour(*m_right));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour(m_done));
        painter.drawEllipse(QRectF(middle - 5, 0, 10, 10));
    }

private:
    std::optional<bool> m_left;
    bool m_done;
    std::optional<bool> m_right;
};

QWidget *progressStrip(const Document &doc, QWidget *parent)
{
    const QList<DocumentTexts::Step> steps = DocumentTexts::progress(doc);
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("documentProgress"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const DocumentTexts::Step &step = steps[i];
        const bool done = step.at.has_value();
        auto *column = new QWidget(strip);
        column->setToolTip(DocumentTexts::stepHelp(step));
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(
            new StepMarker(i == 0 ? std::nullopt : std::optional(done), done,
                           i + 1 == steps.size() ? std::nullopt : std::optional(steps[i + 1].at.has_value()), column));
        QLabel *label = caption(step.label, column);
        label->setAlignment(Qt::AlignHCenter);
        if (done)
            label->setForegroundRole(QPalette::WindowText);
        layout->addWidget(label);
        QLabel *when = caption(done ? UI::Format::dateTime(step.at) : QStringLiteral("—"), column);
        when->setAlignment(Qt::AlignHCenter);
        layout->addWidget(when);
        row->addWidget(column, 1, Qt::AlignTop);
    }
    return strip;
}

void addLink(QHBoxLayout *row, const QString &text, const QString &address, const QString &record, const QString &tip,
             QWidget *parent)
{
    const std::optional<QUrl> url = KeldoraKit::webAddress(address);
    if (!url)
        return;
    QPushButton *link = button(text, QStringLiteral("arrow.up.right.square"), tip, parent);
    QObject::connect(link, &QPushButton::clicked, parent,
                     [address, record] { ProjectPageActions::openAddress(address, record); });
    row->addWidget(link);
}

} // namespace

QWidget *validityControls(ProjectPageState::Validity &validity, QWidget *parent)
{
    auto *controls = new QWidget(parent);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    auto *on = new QCheckBox(QStringLiteral("Gültig bis"), controls);
    on->setToolTip(QStringLiteral("Nach Ablauf wird der Signaturlink gesperrt"));
    on->setChecked(validity.on);
    QDateTimeEdit *picker = UI::clockPicker(
        KeldoraKit::CalendarMath::Clock::local, validity.until,
        [&validity](const QDateTime &until) { validity.until = until; }, controls);
    picker->setVisible(validity.on);
    QObject::connect(on, &QCheckBox::toggled, controls, [&validity, picker](bool checked) {
        validity.on = checked;
        picker->setVisible(checked);
    });
    row->addWidget(on);
    row->addWidget(picker);
    return controls;
}

DocumentCard::DocumentCard(ProjectPageActions &actions, const Document &doc, const ProjectPage &page, QWidget *parent)
    : Panel(16, Style::filled, parent)
{
    setObjectName(QStringLiteral("documentCard"));
    ProjectPageState::Validity &validity = actions.state().documentValidity[doc.id];
    validity.follow(doc.validUntil);
    const QString signing = DocumentTexts::signingLink(page.publicUrl, doc.token);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    lines->addWidget(medium(doc.title, this));
    for (const DocumentTexts::Line &line : DocumentTexts::statusLines(doc, QDateTime::currentDateTimeUtc())) {
        QLabel *label = caption(line.text, this);
        tint(label, toneColor(line.tone, *this));
        if (line.tone == DocumentTexts::Line::Tone::negativeMedium) {
            QFont font = label->font();
            font.setWeight(QFont::Medium);
            label->setFont(font);
        }
        lines->addWidget(label);
    }
    header->addLayout(lines, 1);
    addLink(header, QStringLiteral("Ansehen"), signing, UI::Desktop::linkTo(doc.title, QStringLiteral("Dokument")),
            QStringLiteral("Kundenseite im Browser ansehen"), this);
    // The PDF opens in the desktop's viewer, or is offered to be saved, as an invoice's does.
    if (KeldoraKit::webAddress(DocumentTexts::pdfLink(page.publicUrl, doc.token))) {
        QPushButton *pdf = button(QStringLiteral("PDF"), QString(), QStringLiteral("PDF öffnen"), this);
        connect(pdf, &QPushButton::clicked, this,
                [&actions, address = DocumentTexts::pdfLink(page.publicUrl, doc.token), token = doc.token,
                 title = doc.title] { actions.openContractPdf(address, token, title); });
        header->addWidget(pdf);
    }
    layout->addLayout(header, 0);

    if (DocumentTexts::isOpen(doc)) {
        auto *row = new QHBoxLayout;
        const qint64 id = doc.id;
        if (DocumentTexts::awaitsCountersignature(doc)) {
            QPushButton *sign = button(
                QStringLiteral("Gegenzeichnen …"), QStringLiteral("signature"),
                QStringLiteral("Als Auftragnehmer unterschreiben – erst danach kann der Vertrag gesendet werden"), this,
                true);
            connect(sign, &QPushButton::clicked, this,
                    [&actions, &page, id] { actions.openSheet(ProjectSheet::signing(id), page); });
            row->addWidget(sign);
        } else {
            row->addWidget(validityControls(validity, this));
            QPushButton *send =
                button(doc.status == Document::StatusPayload::gesendet ? QStringLiteral("Erneut senden")
                                                                       : QStringLiteral("Senden"),
                       QString(), QStringLiteral("Per E-Mail mit Signaturlink an den Kunden senden"), this, true);
            connect(send, &QPushButton::clicked, this, [&actions, &validity, send, id] {
                const std::optional<QString> until =
                    validity.on ? std::optional(KeldoraKit::CalendarMath::instantText(validity.until)) : std::nullopt;
                actions.run(UI::Trigger(send, QStringLiteral("documents.send:%1").arg(id)),
                            [&api = actions.model().api(), id, until]() -> QCoro::Task<> {
                                auto sending = api.documentsSend(
                                    Operations::DocumentsSend::InputBody{{.id = id, .validUntil = until}});
                                const auto output = co_await std::move(sending);
                                output.ok();
                            });
            });
            row->addWidget(send);
        }
        QPushButton *copy = button(QStringLiteral("Signaturlink kopieren"), QString(),
                                   QStringLiteral("Signaturlink in die Zwischenablage kopieren"), this);
        connect(copy, &QPushButton::clicked, this, [signing] { ProjectPageActions::copy(signing); });
        row->addWidget(copy);
        row->addStretch(1);
        QPushButton *remove = button(QStringLiteral("Löschen"), QString(), QString(), this);
        remove->setFlat(true);
        connect(remove, &QPushButton::clicked, this, [&actions, remove, id, title = doc.title] {
            actions.runConfirmed(remove, QStringLiteral("Dokument „") + title + QStringLiteral("“ löschen?"),
                                 [&api = actions.model().api(), id]() -> QCoro::Task<> {
                                     auto deleting =
                                         api.documentsDelete(Operations::DocumentsDelete::InputBody{{.id = id}});
                                     const auto output = co_await std::move(deleting);
                                     output.ok();
                                 });
        });
        row->addWidget(remove);
        layout->addLayout(row);
    }
    layout->addWidget(progressStrip(doc, this));
}

} // namespace Keldora
