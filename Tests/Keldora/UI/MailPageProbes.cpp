#include "MailPageProbes.h"

#include "UI/Web/MailWebView.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>

#include <optional>

namespace KeldoraTest {

QString plainText(QWebEnginePage &page)
{
    QString text;
    QEventLoop loop;
    page.toPlainText([&](const QString &result) {
        text = result;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return text;
}

QString copiedSelection(QWebEnginePage &page)
{
    QString copied;
    (void)QTest::qWaitFor([&] {
        copied = page.selectedText();
        return !copied.isEmpty();
    }, 10'000);
    page.triggerAction(QWebEnginePage::Unselect);
    return copied;
}

QString copiedText(QWebEnginePage &page)
{
    page.triggerAction(QWebEnginePage::SelectAll);
    return copiedSelection(page);
}

QVariant evaluate(QWebEnginePage &page, const QString &script)
{
    std::optional<QVariant> answer;
    page.runJavaScript(script, QWebEngineScript::ApplicationWorld, [&answer](const QVariant &result) { answer = result; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 10'000))
        return {};
    return *answer;
}

QImage screenAt(Keldora::UI::MailWebView &view, int y)
{
    const QVariant top = evaluate(*view.page(), QStringLiteral("scrollTo(0, %1); scrollY").arg(y));
    if (!top.isValid())
        return {};
    // The view learns the page's position from the frames the page draws: once it is the new one,
    // the frames that follow show the page scrolled, even where a busy machine draws them late.
    (void)QTest::qWaitFor([&] { return qAbs(view.page()->scrollPosition().y() - top.toReal()) < 0.5; }, 10'000);
    QImage before = view.grab().toImage();
    for (int tries = 0; tries < 50; ++tries) {
        QTest::qWait(50);
        QImage now = view.grab().toImage();
        if (now == before)
            return now;
        before = std::move(now);
    }
    return before;
}

QList<QImage> screensOf(Keldora::UI::MailWebView &view)
{
    QList<QImage> screens;
    for (int y = 0; screens.isEmpty() || screens.last() != screenAt(view, y + 1000 * 1000); y += 500)
        screens.append(screenAt(view, y));
    return screens;
}

} // namespace KeldoraTest
