#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

class QWebEnginePage;

namespace Keldora::UI {
class MailWebView;
}

// What the web views' tests read of a mail page: its text, what a person copies, what a script in the
// program's own world answers, and the screen a person sees.
namespace KeldoraTest {

// The page's text as the engine gives it.
QString plainText(QWebEnginePage &page);
// What a person copies of the page's selection, once there is one; the page keeps none.
QString copiedSelection(QWebEnginePage &page);
// What a person copies of the whole page.
QString copiedText(QWebEnginePage &page);
// The answer of `script`, run in the program's own script world (the mail's scripts are off); an
// invalid value when none came within 10 s.
QVariant evaluate(QWebEnginePage &page, const QString &script);
// The page as a person sees it: scrolled to `y`, in the first frame that the page announces once its
// layout stays the same from frame to frame (it colours a mark of the test's own in its top left
// corner, which the picture shows black); an empty picture where none came within 20 s.
QImage screenAt(Keldora::UI::MailWebView &view, int y);
// The screens of the whole page from top to bottom, 500 pixels apart.
QList<QImage> screensOf(Keldora::UI::MailWebView &view);

} // namespace KeldoraTest
