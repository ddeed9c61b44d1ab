#pragma once

#include <QStringView>

#include <cstdint>

namespace KeldoraAPI {

// A keyed incremental hash (SipHash-1-3) over words, bytes and texts. The key is drawn afresh for
// each run of the program, so hash values hold within one run only. Copyable in any state.
class Hasher {
public:
    explicit Hasher(qint64 seed = 0);

    void combine(quint64 word);
    void combineByte(quint8 byte);
    // Feeds the canonical (NFC) form, so that canonically equal texts hash alike.
    void combine(QStringView text);
    qint64 finalize() const;

private:
    void absorb(quint64 block);

    quint64 m_v[4];
    quint64 m_tail = 0;
    int m_tailBytes = 0;
    quint64 m_length = 0;
};

} // namespace KeldoraAPI
