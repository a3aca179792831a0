/*
 * Fills LibraryOpeners with modal openers. Single pages and videos are shown through fixed
 * functions, while the two library windows are built on the given connection and run under
 * runGuarded. Every opener reloads the content source from the application folder each time it is
 * called.
 */
#include "LibraryOpeners.h"

#include "Database.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "TfmHowTo.h"
#include "TfmHowToSingle.h"
#include "TfmPracticeMethod.h"
#include "TfmPracticeMethodSingle.h"
#include "TfmVideoPlayer.h"

using kinetrix::library::ContentSource;

namespace {
ContentSource content() { return ContentSource::load(gsAppFolder); }

// Any page class with a constructor taking (ContentSource, parent), an ImageID field and exec fits
// here.
template <class Single>
void showSingle(QWidget *parent, const QString &caption, int id)
{
    Single page(content(), parent);
    page.setWindowTitle(caption);
    page.ImageID = id;
    page.exec();
}

void showVideo(QWidget *parent, const QString &caption, int id)
{
    TfmVideoPlayer player(content(), parent);
    player.setWindowTitle(caption);
    player.VIDEO_ID = id;
    player.exec();
}
} // namespace

LibraryOpeners LibraryOpeners::standard(Database &db)
{
    LibraryOpeners openers;
    openers.howTo = showSingle<TfmHowToSingle>;
    openers.practice = showSingle<TfmPracticeMethodSingle>;
    openers.video = showVideo;
    // The libraries read their lists when they are made: a lost connection stops the opening.
    openers.howToLibrary = [&db](QWidget *parent, const QString &caption, int id) {
        runGuarded([&] {
            TfmHowTo library(db, content(), parent);
            library.setWindowTitle(caption);
            library.locate(id);
            library.exec();
        });
    };
    openers.practiceLibrary = [&db](QWidget *parent, const QString &caption, int id) {
        runGuarded([&] {
            TfmPracticeMethod library(db, content(), parent);
            library.setWindowTitle(caption);
            // Videos opened from within the exercise library use the same modal player as the
            // video opener.
            library.setVideoOpener(showVideo);
            library.locate(id);
            library.exec();
        });
    };
    return openers;
}
