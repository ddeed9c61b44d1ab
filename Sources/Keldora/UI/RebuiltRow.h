#pragma once

#include "UI/PartSwap.h"
#include "UI/ValueView.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace Keldora::UI {

// A row of `RowsById` for a record whose row holds no state of its own: built from its record, and
// built anew in its place only when a newer value of the record differs, so that a reload that brings
// the same record leaves the row, its focus and an open menu of it as they are. The same serves any
// stateless part of a content built once, handed its share of each newer value. While what it holds
// is hidden (`noPart`: nothing to show) the row is hidden too, so that it takes no room in its layout,
// not even the spacing around it; it shows again with a part to show, unless it was hidden otherwise.
template <class Record>
class RebuiltRow final : public QWidget, public ValueView<Record> {
public:
    using Build = std::function<QWidget *(const Record &record, QWidget *parent)>;

    RebuiltRow(Build build, const Record &record, QWidget *parent = nullptr)
        : RebuiltRow(std::move(build), parent)
    {
        showValue(record);
    }

    // Empty until its first value.
    explicit RebuiltRow(Build build, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_build(std::move(build))
        , m_layout(new QVBoxLayout(this))
        , m_inside(noPart(this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(m_inside);
        fitToPart();
    }

    void showValue(const Record &record) override
    {
        if (m_record && record == *m_record)
            return;
        m_record = record;
        swapPart(*m_layout, m_inside, m_build(*m_record, this));
        fitToPart();
    }

private:
    void fitToPart()
    {
        const bool nothing = m_inside->isHidden();
        if (nothing && !isHidden() && parentWidget()) {
            hide();
            m_hiddenForNothing = true;
        } else if (!nothing && std::exchange(m_hiddenForNothing, false)) {
            show();
        }
    }

    Build m_build;
    std::optional<Record> m_record;
    QVBoxLayout *m_layout;
    QWidget *m_inside;
    bool m_hiddenForNothing = false;
};

} // namespace Keldora::UI
