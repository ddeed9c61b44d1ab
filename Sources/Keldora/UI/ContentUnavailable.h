#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Keldora::UI {

// A centred notice in place of content that cannot be shown: an optional symbol, a title, a
// description and an optional action button, which takes the default role.
class ContentUnavailable : public QWidget {
    Q_OBJECT

public:
    struct Content {
        QString symbol; // none when empty
        QString title;
        QString description;
        QString action; // no button when empty
    };

    explicit ContentUnavailable(const Content &content, QWidget *parent = nullptr);

    void setDescription(const QString &text);
    QLabel *descriptionLabel() const { return m_description; }
    // The action button, or null without an action.
    QPushButton *actionButton() const { return m_action; }

Q_SIGNALS:
    void actionTriggered();

private:
    QLabel *m_description;
    QPushButton *m_action = nullptr;
};

} // namespace Keldora::UI
