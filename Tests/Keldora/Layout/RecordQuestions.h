#pragma once

// The table of the questions about one record that the walk in place asks over a screen a desktop call
// replaces (built in RecordQuestions.cpp and SettingsQuestions.cpp, walked in RecordQuestionWalkTest.cpp).
#include "InPlaceWalk.h"

#include "../Screens/ProjectPageTestSupport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

struct InPlaceWalk::RecordQuestions {
    RecordQuestions();
    ~RecordQuestions();
    RecordQuestions(const RecordQuestions &) = delete;
    RecordQuestions &operator=(const RecordQuestions &) = delete;

    // What the cases need for as long as they run: a desktop that opens nothing, the service's addresses
    // at the stand-in, the downloads removed afterwards, a folder the PDFs are saved in, a desktop's
    // assistant.
    struct Surroundings;
    std::unique_ptr<Surroundings> surroundings;
    // Every project's page, by id, as the walk began.
    QList<std::pair<qint64, KeldoraTest::ProjectResult>> pages;
    QList<Question> cases;

    // What the cases over the screens and in the settings share: a record named as "`kind` „name“", a
    // press of `control` as a person does, the case with its question cancelled, what the clipboard
    // holds in quotation marks (so that an answer can name all of it), the clipboard cleared, and a text
    // as that names it.
    static QString quoted(const QString &kind, const QString &name);
    static std::function<void(QWidget &root)> pressing(const QString &control);
    static Question cancelled(Question asked);
    static Named clipboard();
    static void clearClipboard();
    static QStringList wholly(const QString &text);
};
