#pragma once

#include "UI/ContentUnavailable.h"

namespace Keldora::UI {

// "Laden fehlgeschlagen" with the failure's German text (the offline text when the server cannot be
// reached) and the button "Erneut versuchen": what a screen shows when it has nothing to show.
class LoadFailure : public ContentUnavailable {
    Q_OBJECT

public:
    explicit LoadFailure(QWidget *parent = nullptr);
};

} // namespace Keldora::UI
