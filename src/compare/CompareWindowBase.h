#pragma once

#include "Dataset.h"
#include "TfmAnalyse.h"

#include <QWidget>

class DataGrid;
class PostureMemberColumn;
class ProgressBox;
class QMenu;
class TdmDBCommon;
class ThumbnailPanel;

// What the before/after and the layer window share: the member column with its shootings
// and thumbnail strip (double-click or "창열기" places a photograph), the member's saved sets
// in a list with a popup menu, the thumbnail keys (F9, F10, Ctrl+S, Ctrl+Del) and the
// reload when another member became current.
class CompareWindowBase : public QWidget {
    Q_OBJECT
public:
    using Hooks = TfmAnalyse::Hooks;

    CompareWindowBase(TdmDBCommon &dm, Hooks hooks, QWidget *parent = nullptr);
    ~CompareWindowBase() override;

    void LoadMember();
    QString CURRENT_MEMBER_UID;

    PostureMemberColumn *memberColumn() const { return m_column; }
    DataGrid *setGrid() const { return gridCompare; }
    const Dataset &sets() const { return m_sets; }
    QMenu *setMenu() const { return m_setMenu; }
    int thumbnailPanelHeight() const;

protected:
    // Builds the window around the canvas and the right panel (which should hold setList()).
    void buildLayout(QWidget *canvas, QWidget *rightPanel);
    QWidget *setList(const QString &dateCaption);
    template<typename Window>
    void addSetCommand(const QString &text, void (Window::*command)())
    {
        addMenuCommand(text, [this, command] { (static_cast<Window *>(this)->*command)(); });
    }
    void addMenuCommand(const QString &text, std::function<void()> command);

    // "세트추가", "세트변경저장" and "세트삭제" run the same in both windows; what differs is how
    // the view is stored and a few words.
    struct SetCommands {
        std::function<QByteArray()> viewBytes; // the view as a set keeps it
        std::function<QString(const QString &title, const QByteArray &view)> add; // the new set's ID
        // changeNo is the counter read with the row: a stale one is refused.
        std::function<void(const QString &id, const QString &title, int changeNo, const QByteArray &view)> save;
        std::function<void(const QString &id)> remove;
        QString deleteQuestion;
        std::function<bool()> hasView = [] { return true; }; // false: nothing to save over a set
        std::function<void()> removed = [] {};                      // after a set was deleted
    };
    void addSetCommands(SetCommands commands);

    // The title dialog of "세트추가" and "세트변경저장"; false when cancelled or left empty.
    bool askTitle(QString &title) const;
    // The set row shown focused, or -1.
    int focusedSet() const;
    void reloadSets(const QString &focusId = {});

    virtual Dataset readSets(const QString &memberUid) = 0;
    virtual void placePicture(const QImage &picture, const QString &pictureId) = 0;
    virtual void loadSet(int recNo) = 0;
    // Empties the canvas: called when another member is loaded, so that the last member's
    // photographs never end up in this member's sets.
    virtual void clearView() = 0;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    TdmDBCommon &m_dm;
    Hooks m_hooks;

private:
    void connectColumn();
    void addShortcut(const QKeySequence &keys, std::function<void()> action);
    void memberPanelClick();
    void placeThumbnail(int row);
    void openPictureWindow();
    void personalClick();
    void recordClick();
    void addSet();
    void saveSet();
    void deleteSet();

    PostureMemberColumn *m_column;
    ThumbnailPanel *pnlThumbnail = nullptr;
    ProgressBox *pnlProgress = nullptr;
    DataGrid *gridCompare = nullptr;
    QMenu *m_setMenu = nullptr;
    Dataset m_sets;
    SetCommands m_setCommands;
};
