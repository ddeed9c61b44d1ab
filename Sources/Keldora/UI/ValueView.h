#pragma once

namespace Keldora::UI {

// A view built once and then handed each newer value of what it shows, which it takes in place: what
// lives in it (typed text, open rows, fetched bodies, menus, focus, scroll) outlasts the new value.
// A widget implements it beside its QWidget base.
template <class T>
class ValueView {
public:
    virtual void showValue(const T &value) = 0;

protected:
    ValueView() = default;
    ~ValueView() = default;
    ValueView(const ValueView &) = default;
    ValueView &operator=(const ValueView &) = default;
};

} // namespace Keldora::UI
