#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace Keldora {

// A form row that sets, previews and removes one image kept as a data URL: "Hochladen …" or
// "Ändern …", "Entfernen", a preview at most 90 points high and a hint below. A dropped image file is
// taken like a chosen one. It keeps no value: the host shows one with `show` and stores what `set`
// hands over (a JPEG data URL, or none for removal).
class ImageField : public QWidget {
    Q_OBJECT

public:
    using Set = std::function<void(std::optional<QString> dataUrl)>;

    ImageField(const QString &title, const QString &hint, Set set, QWidget *parent = nullptr);

    void show(const std::optional<QString> &value);

    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *removeButton() const { return m_remove; }
    QLabel *preview() const { return m_preview; }

private:
    Set m_set;
    QPushButton *m_choose;
    QPushButton *m_remove;
    QLabel *m_preview;
};

} // namespace Keldora
