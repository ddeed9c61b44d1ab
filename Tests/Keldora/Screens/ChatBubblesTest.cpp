// A WhatsApp chat's bubbles and its answer field: a bubble takes the chat's width less 60 pixels
// before it wraps, and a chat with a number that belongs to no contact says why nothing is sent.
#include "Screens/Inbox/ChatView.h"

#include "ScreenTestSupport.h"

#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

// Builds a conversation whose phone key and name are fixed, so a test varies just the contact and
// the messages. Without a contact the number stands for somebody unknown, which is the state the
// last test looks at.
WhatsAppView::Conversation chatOf(std::optional<qint64> contact, QList<WhatsAppView::Message> messages)
{
    return {.key = QStringLiteral("+491701234567"),
            .contactId = contact,
            .name = QStringLiteral("Anna Keller"),
            .messages = std::move(messages)};
}

// Finds a bubble by its exact text among the labels below the chat, and gives null when none
// carries it. The text has to reach the label unchanged, and with two equal texts the first one
// found wins.
QLabel *bubbleSaying(const ChatView &chat, const QString &text)
{
    for (QLabel *label : chat.findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Counts lines from the height, so the label must have its final layout. The division drops a
// remainder: at a line spacing of 17, a height of 31 gives (31 - 14) / 17 = 1 and a height of 48
// gives 2.
int lines(const QLabel &bubble)
{
    // The padding above and below the text.
    return (bubble.height() - 14) / bubble.fontMetrics().lineSpacing();
}

TEST(ChatBubbles, WrapOnlyWhereTheChatIsTooNarrow)
{
    const QString longText =
        QStringLiteral("Vielen Dank für die schönen Bilder! Wir haben uns riesig gefreut und schon alle "
                       "der Familie gezeigt. Können wir noch drei Abzüge im Großformat bestellen?");
    // The short text has to stay on one line in both directions and the long one has to wrap, so a
    // bubble that is too narrow fails as well as one that does not break.
    const struct {
        const char *name;
        bool outgoing;
        QString text;
        int chatWidth;
        bool wraps;
    } cases[] = {
        {"a short answer, going out", true, QStringLiteral("Super, bis Donnerstag!"), 680, false},
        {"a short answer, coming in", false, QStringLiteral("Super, bis Donnerstag!"), 680, false},
        {"a long message", false, longText, 680, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChatView chat(chatOf(1, {{.id = 1, .outgoing = c.outgoing, .body = c.text}}), QString(), false);
        chat.resize(c.chatWidth, 500);
        // Width and height are measured below, so the chat is shown and laid out before the bubble
        // is looked up.
        chat.show();
        (void)KeldoraTest::layoutsHoldStill(chat);
        const QLabel *bubble = bubbleSaying(chat, c.text);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(lines(*bubble) > 1, c.wraps) << lines(*bubble) << " lines, " << bubble->width() << " px wide";
        // The scroll area's content widget is the reference, since its width can differ from the
        // chat's own.
        const QWidget *column = chat.findChild<QScrollArea *>()->widget();
        // Besides the 60 free pixels, 32 more come off the column: one 680 wide leaves a bubble at
        // most 680 - 32 - 60 = 588.
        EXPECT_LE(bubble->width(), column->width() - 32 - 60) << "60 pixels stay free on the opposite side";
    }
}

// Each bubble, one line or more, coming in or going out, has 16-point rounded corners (or, lower than
// 32 points, round ends): its corner shows the chat behind it, its edges the bubble.
TEST(ChatBubbles, RoundTheirCornersAlsoOnOneLine)
{
    const QString longText = QStringLiteral("Vielen Dank für die schönen Bilder! Wir haben uns riesig gefreut und "
                                            "schon alle der Familie gezeigt, auch den Großeltern.");
    const struct {
        const char *name;
        bool outgoing;
        QString text;
    } cases[] = {
        {"one line, going out", true, QStringLiteral("Super, bis Donnerstag!")},
        {"one line, coming in", false, QStringLiteral("Super, bis Donnerstag!")},
        {"several lines, going out", true, longText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChatView chat(chatOf(1, {{.id = 1, .outgoing = c.outgoing, .body = c.text}}), QString(), false);
        chat.resize(420, 400);
        chat.show();
        (void)KeldoraTest::layoutsHoldStill(chat);
        const QLabel *bubble = bubbleSaying(chat, c.text);
        ASSERT_NE(bubble, nullptr);
        // The row is grabbed, not the bubble, so that the picture also holds what lies behind the
        // corners. The bubble's geometry is relative to this parent and matches the picture's
        // pixels at a device pixel ratio of 1.
        QWidget &row = *bubble->parentWidget();
        const QImage picture = row.grab().toImage();
        const QRect at = bubble->geometry();
        // The background colour is read at the side the bubble leaves free: the left edge for an
        // outgoing message, the right one for an incoming one.
        const QColor chatBehind = picture.pixelColor(c.outgoing ? 0 : row.width() - 1, row.height() / 2);
        // The same inset of 3 pixels as at the corners below, but at half height, where even a
        // round end has to be filled.
        const QColor middleOfTheLeftEdge = picture.pixelColor(at.left() + 3, at.center().y());
        // 40 pixels along is well past a corner radius of 16, so one pixel below the top is
        // already bubble.
        const QColor middleOfTheTopEdge = picture.pixelColor(at.left() + 40, at.top() + 1);
        EXPECT_NE(middleOfTheLeftEdge, chatBehind);
        EXPECT_NE(middleOfTheTopEdge, chatBehind);
        // With a radius of 16 the corner's centre lies at (16, 16), and a point at (3, 3) is about
        // 18 away from it, hence outside the curve. Square corners would show the bubble's colour
        // here.
        for (const QPoint corner : {at.topLeft() + QPoint(3, 3), at.topRight() + QPoint(-3, 3),
                                    at.bottomLeft() + QPoint(3, -3), at.bottomRight() + QPoint(-3, -3)})
            EXPECT_EQ(picture.pixelColor(corner), chatBehind)
                << "at " << corner.x() << ", " << corner.y() << " of " << at.width() << " x " << at.height();
    }
}

TEST(ChatBubbles, AChatWithoutAContactSaysWhyNothingIsSent)
{
    // Both rounds use the same messages and the same other arguments, so the contact alone
    // accounts for the difference in the note and the button.
    for (const std::optional<qint64> contact : {std::optional<qint64>(1), std::optional<qint64>()}) {
        SCOPED_TRACE(contact ? "with a contact" : "without");
        ChatView chat(chatOf(contact,
                             {{.id = 1, .outgoing = false, .body = QStringLiteral("Habt ihr am Donnerstag Zeit?")},
                              {.id = 2, .outgoing = true, .body = QStringLiteral("Super, bis Donnerstag!")}}),
                      QStringLiteral("Hallo"), false);
        chat.resize(680, 400);
        // A child of a hidden window reports itself as not visible, so the check of the note needs
        // the chat on screen.
        chat.show();
        KeldoraTest::saveScreenshot(chat,
                                    contact ? QStringLiteral("chat-680") : QStringLiteral("chat-without-contact-680"));
        EXPECT_EQ(chat.noContactNote()->isVisible(), !contact);
        EXPECT_EQ(chat.sendButton()->isEnabled(), bool(contact));
    }
}

} // namespace
