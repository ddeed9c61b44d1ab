#include "Loadable.h"

#include "UI/LoadFailure.h"
#include "UI/PageEnter.h"
#include "UI/PageSkeleton.h"
#include "UI/PartSwap.h"
#include "UI/ViewPlace.h"

#include <QLabel>
#include <QStackedLayout>

namespace Keldora::UI {

LoadableBase::LoadableBase(ScreenContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(&context)
    , m_reads(context)
    , m_stack(new QStackedLayout(this))
{
    // The skeleton fills whatever room there is and asks for none: a stack needs the largest
    // minimum of its pages, which would hold every loaded page to the skeleton's height.
    auto *skeleton = new PageSkeleton(this);
    skeleton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_stack->addWidget(skeleton);

    auto *failed = new LoadFailure(this);
    m_errorText = failed->descriptionLabel();
    connect(failed, &ContentUnavailable::actionTriggered, this, [this] { load(); });
    m_stack->addWidget(failed);

    // Content out of sight (a screen under a page pushed over it, a closed window) waits: it loads
    // again each time it shows.
    connect(&context, &ScreenContext::changed, this, [this](const KeldoraKit::ChangeSet &changes) {
        if (m_started && isVisible() && changes.touches(m_shownKinds))
            load();
    });
}

LoadableBase::Showing LoadableBase::showing() const
{
    if (m_content && m_stack->currentWidget() == m_content)
        return Showing::content;
    return m_stack->currentIndex() == 1 ? Showing::error : Showing::skeleton;
}

void LoadableBase::showError(const QString &text)
{
    m_errorText->setText(text);
    m_stack->setCurrentIndex(1);
}

void LoadableBase::showContent(QWidget *content)
{
    // Content that keeps itself for the newer value stays as it is.
    if (content == m_content)
        return;
    // Content enters when it takes the place of the skeleton or the error; a reload just replaces it.
    if (showing() != Showing::content)
        pageEnter(content);
    // A reload or a rebuild keeps where the user scrolled to, and a focus in the old content goes to
    // the control at its place in the new.
    const std::optional<FocusPlace> focused = m_content ? focusPlace(*m_content) : std::nullopt;
    if (m_content) {
        keepScrollPlaces(*m_content, *content);
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    m_stack->addWidget(content);
    m_stack->setCurrentWidget(content);
    focusAt(*content, focused);
}

void LoadableBase::changeContent(const std::function<void()> &change)
{
    if (m_content)
        keepScrollPlacesThrough(*m_content, change);
    else
        change();
}

void LoadableBase::loadAgain()
{
    if (isVisible())
        load();
}

void LoadableBase::loadAgainOnChangeOf(KeldoraKit::ChangeSet kinds)
{
    m_shownKinds = std::move(kinds);
}

void LoadableBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the screen comes on screen again (back from a page pushed over it, the window restored),
    // so that what changed meanwhile outside the program shows without opening the screen anew.
    m_started = true;
    m_reads.shown();
    load();
}

void LoadableBase::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_reads.hidden();
}

void LoadableBase::load()
{
    m_reads.ask([this] { reload(); });
}

} // namespace Keldora::UI
