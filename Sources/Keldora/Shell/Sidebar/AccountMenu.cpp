#include "AccountMenu.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/NewsPanel/NewsMarks.h"
#include "Shell/Sidebar/AccountMenuModel.h"
#include "Shell/Sidebar/Appearance.h"
#include "Shell/Sidebar/HelpMenuItems.h"
#include "Shell/Sidebar/SidebarInk.h"
#include "Shell/Sidebar/SidebarMorph.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Menu.h"
#include "UI/Motion.h"
#include "UI/SmallViews.h"

#include <QActionGroup>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

namespace Keldora {

namespace {

constexpr qreal avatarSide = 34;
constexpr qreal faceHeight = 38;
constexpr qreal textGap = 10;
constexpr int newsDotMilliseconds = 200;

QIcon symbolIcon(const QString &name, const QWidget &widget)
{
    return UI::AppSymbol::icon(name, 14, {QPalette::WindowText, &widget});
}

struct AppearanceOption {
    const char16_t *title;
    const char16_t *symbol;
    const char16_t *value;
};

constexpr std::array appearanceOptions{
    AppearanceOption{u"System", u"circle.lefthalf.filled", u"system"},
    AppearanceOption{u"Hell", u"sun.max", u"light"},
    AppearanceOption{u"Dunkel", u"moon", u"dark"},
};

} // namespace

AccountMenu::AccountMenu(AppModel &model, QWidget *parent)
    : QAbstractButton(parent)
    , m_model(model)
    , m_content(new AccountMenuModel(model, this))
    , m_menu(new UI::Menu(this))
    , m_newsDot(new NewsDot(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(0);
    setFixedHeight(int(faceHeight));
    m_newsDot->setScales(!UI::Motion::reducesMotion());
    showNewsDot(false);
    describe();

    connect(m_content, &AccountMenuModel::changed, this, [this] {
        describe();
        update();
    });
    connect(&model, &AppModel::newsUnreadChanged, this, [this] { showNewsDot(true); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Filled first, so that the menu ends right above the face whatever it holds now.
        fillMenu();
        m_menu->popup(mapToGlobal(QPoint(0, 0)) - QPoint(0, m_menu->sizeHint().height()));
    });
}

void AccountMenu::setMorph(qreal progress, qreal rowWidth)
{
    m_progress = progress;
    m_rowWidth = rowWidth;
    describe();
    placeNewsDot();
    update();
}

void AccountMenu::describe()
{
    const QString name = m_content->shownName();
    setToolTip(UI::plainToolTip(SidebarMorph::toolTip(name, m_progress)));
    setAccessibleName(QStringLiteral("Konto: ") + name);
}

QSize AccountMenu::sizeHint() const
{
    return {int(m_rowWidth), int(faceHeight)};
}

void AccountMenu::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    m_content->start();
}

void AccountMenu::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeNewsDot();
}

QRectF AccountMenu::avatarRect() const
{
    return {SidebarMorph::avatarLeadingPadding(m_rowWidth, m_progress), (height() - avatarSide) / 2, avatarSide,
            avatarSide};
}

void AccountMenu::placeNewsDot()
{
    // The dot's 8 × 8 sits on the avatar's top-right corner, 1 to the right and 1 up.
    const QRectF avatar = avatarRect();
    const QRectF dot(avatar.right() - 8 + 1, avatar.top() - 1, 8, 8);
    QRect frame(QPoint(), m_newsDot->size());
    frame.moveCenter(dot.center().toPoint());
    m_newsDot->setGeometry(frame);
}

void AccountMenu::showNewsDot(bool animated)
{
    const bool unread = m_model.newsUnread();
    delete std::exchange(m_dotMotion, nullptr);
    if (!animated) {
        m_newsDot->setPresence(unread ? 1 : 0);
        m_newsDot->setVisible(unread);
        return;
    }
    m_newsDot->setVisible(true);
    m_dotMotion = new QVariantAnimation(this);
    m_dotMotion->setDuration(newsDotMilliseconds);
    m_dotMotion->setEasingCurve(UI::Motion::pageEnter().curve);
    m_dotMotion->setStartValue(m_newsDot->presence());
    m_dotMotion->setEndValue(unread ? 1.0 : 0.0);
    connect(m_dotMotion, &QVariantAnimation::valueChanged, m_newsDot,
            [this](const QVariant &presence) { m_newsDot->setPresence(presence.toDouble()); });
    connect(m_dotMotion, &QVariantAnimation::finished, this, [this, unread] {
        m_newsDot->setVisible(unread);
        std::exchange(m_dotMotion, nullptr)->deleteLater();
    });
    m_dotMotion->start();
}

void AccountMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colors = palette();
    const QRectF avatar = avatarRect();

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.color(QPalette::Base));
    painter.drawEllipse(avatar);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(UI::Color::withAlpha(Qt::black, 0.06), 1));
    painter.drawEllipse(avatar.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setFont(SidebarInk::font(font(), 12, QFont::DemiBold));
    painter.setPen(SidebarInk::primary(colors));
    painter.drawText(avatar, Qt::AlignCenter, AccountMenuModel::initials(m_content->shownName()));

    if (m_progress <= 0)
        return;
    painter.setOpacity(m_progress);
    const qreal left = avatar.right() + textGap;
    const qreal chevron = UI::AppSymbol::frameSide(10);
    const QRectF chevronFrame(width() - chevron, (height() - chevron) / 2, chevron, chevron);
    const qreal textWidth = std::max(qreal(0), chevronFrame.left() - 6 - left);
    const qreal middle = height() / 2.0;
    painter.setFont(SidebarInk::font(font(), 13, QFont::Medium));
    painter.drawText(QRectF(left, middle - 17, textWidth, 17), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     m_content->shownName());
    painter.setFont(SidebarInk::font(font(), 11, QFont::Normal));
    painter.setPen(SidebarInk::secondary(colors));
    painter.drawText(QRectF(left, middle + 1, textWidth, 15), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_content->shownEmail());
    UI::AppSymbol::paint(painter, QStringLiteral("chevron.up.chevron.down"), 10, chevronFrame,
                         SidebarInk::tertiary(colors));
}

void AccountMenu::openSettings(SettingsPane pane)
{
    m_model.askForSettingsPane(pane);
    Q_EMIT settingsRequested();
}

void AccountMenu::fillMenu()
{
    qDeleteAll(m_menu->findChildren<UI::Menu *>(Qt::FindDirectChildrenOnly));
    m_menu->clear();
    m_menu->addSection(m_content->heading());
    // The style leaves section titles out of the menu's width; the heading must not be cut off.
    const int frame = m_menu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, m_menu)
        + m_menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, m_menu);
    m_menu->setMinimumWidth(m_menu->fontMetrics().horizontalAdvance(m_content->heading()) + 2 * frame + 16);

    const QList<AccountMenuModel::SwitchTarget> targets = m_content->switchTargets();
    if (!targets.isEmpty()) {
        m_menu->addSection(QStringLiteral("Wechseln zu"));
        for (const AccountMenuModel::SwitchTarget &target : targets)
            m_menu->entry(UI::literalTitle(target.text), m_content,
                          [this, userId = target.userId] { m_content->switchTo(userId); });
    }
    m_menu->entry(symbolIcon(QStringLiteral("plus.circle"), *this), QStringLiteral("Workspace hinzufügen …"), this,
                  [this] { openSettings(SettingsPane::account); });
    m_menu->addSeparator();
    m_menu->entry(symbolIcon(QStringLiteral("person.crop.circle"), *this), QStringLiteral("Mein Konto"), this,
                  [this] { openSettings(SettingsPane::account); });
    m_menu->entry(symbolIcon(QStringLiteral("gearshape"), *this), QStringLiteral("Einstellungen"), this,
                  [this] { openSettings(SettingsPane::branding); });
    m_menu->addSeparator();

    UI::Menu *appearance = m_menu->subMenu(symbolIcon(QStringLiteral("circle.lefthalf.filled"), *this),
                                           QStringLiteral("Erscheinungsbild"));
    auto *options = new QActionGroup(appearance);
    const QString chosen = Appearance::stored();
    for (const AppearanceOption &option : appearanceOptions) {
        const QString value = QString::fromUtf16(option.value);
        QAction *action =
            appearance->entry(symbolIcon(QString::fromUtf16(option.symbol), *this), QString::fromUtf16(option.title),
                              this, [value] { Appearance::store(value); });
        action->setCheckable(true);
        action->setChecked(Appearance::choice(chosen) == Appearance::choice(value));
        options->addAction(action);
    }

    UI::Menu *help = m_menu->subMenu(m_model.newsUnread() ? NewsDot::menuImage()
                                                          : symbolIcon(QStringLiteral("questionmark.circle"), *this),
                                     QStringLiteral("Hilfe"));
    HelpMenuItems::add(*help, m_model);
    m_menu->addSeparator();
    m_menu->entry(symbolIcon(QStringLiteral("rectangle.portrait.and.arrow.right"), *this), QStringLiteral("Abmelden"),
                  this, [this] { m_model.signOut(); });
}

} // namespace Keldora
