#pragma once

#include <QString>
#include <functional>

class Database;
class QWidget;

// How the evaluation windows open the how-to and exercise library (modally, with the
// caption they give); tests put their own in.
struct LibraryOpeners {
    using Open = std::function<void(QWidget *parent, const QString &caption, int id)>;
    Open howTo;           // one measuring-method page (TfmHowToSingle)
    Open practice;        // one exercise-method page (TfmPracticeMethodSingle)
    Open video;           // an exercise video (TfmVideoPlayer)
    Open howToLibrary;    // every measuring-method page, on this one (TfmHowTo)
    Open practiceLibrary; // every exercise-method page, on this one (TfmPracticeMethod)

    static LibraryOpeners standard(Database &db);
};
