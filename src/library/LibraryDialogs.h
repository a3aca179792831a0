#pragma once

#include "ContentAddress.h"
#include "Dataset.h"

#include <QDialog>
#include <functional>

class QTableWidget;
class QPushButton;

namespace kinetrix::library {

class ContentPage;

// Which page list and address a library window shows.
enum class PageKind { HowTo, PracticeMethod };

// One page, by ID (TfmHowToSingle, TfmPracticeMethodSingle); the caller sets the caption
// and ImageID, shows it modally and frees it.
class SinglePageDialog : public QDialog {
    Q_OBJECT
public:
    SinglePageDialog(PageKind kind, const ContentSource &source, QWidget *parent = nullptr);
    int ImageID = 0;
    ContentPage *page() const { return m_page; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    PageKind m_kind;
    ContentSource m_source;
    ContentPage *m_page;
};

// A page list beside the page of the focused row (TfmHowTo, TfmPracticeMethod).
class PageLibraryDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the video of an exercise ("동영상보기"): caption and VIDEO_ID.
    using VideoOpener = std::function<void(QWidget *parent, const QString &caption, int videoId)>;

    // `pages`: ID, IMG_TITLE rows (CHECK_HOWTO_SEL or NPRACTICE_METHOD_SEL).
    PageLibraryDialog(PageKind kind, const ContentSource &source, const Dataset &pages, QWidget *parent = nullptr);

    // Focuses the row with this ID; the first row when there is none.
    void locate(int id);
    int focusedId() const;
    ContentPage *page() const { return m_page; }
    void setVideoOpener(VideoOpener opener) { m_openVideo = std::move(opener); }

private:
    void showFocusedPage();
    void btnVideoClick();

    PageKind m_kind;
    ContentSource m_source;
    QTableWidget *gridList;
    ContentPage *m_page;
    QPushButton *btnVideo = nullptr;
    VideoOpener m_openVideo;
};

} // namespace kinetrix::library
