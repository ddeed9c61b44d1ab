#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace Keldora::UI {

// What the message rows of one page keep by message id: whether each is open, the body fetched for
// it, and whether its web images may load. It lives as long as the page, not as long as a row, so a
// row made again for the same message (another tab and back, a content built anew) opens as it was
// and shows its body without fetching it again.
class OpenMessages {
public:
    // Whether message `id` is open; `initially` until it was opened or closed.
    bool isOpen(qint64 id, bool initially = false) const;
    void setOpen(qint64 id, bool open);
    // Opens message `id`, the newest, as the page first shows its messages; later calls (a newer
    // message come in) change nothing, so the one opened stays open and a newer one starts closed.
    void openNewestOnce(qint64 id);

    // The body fetched for message `id`; none before.
    std::optional<QString> body(qint64 id) const;
    void keepBody(qint64 id, const QString &html);

    bool remoteImagesAllowed(qint64 id) const;
    void allowRemoteImages(qint64 id);

private:
    struct Kept {
        std::optional<bool> open;
        std::optional<QString> body;
        bool remoteImages = false;
    };
    QHash<qint64, Kept> m_messages;
    bool m_newestOpened = false;
};

} // namespace Keldora::UI
