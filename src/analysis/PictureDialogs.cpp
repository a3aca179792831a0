/*
 * Runs the legend and comment dialogs for one picture. Each function reads what is stored through
 * PictureNotesStore and fills the dialog. It then installs a save action that writes while the
 * dialog is open and returns whether the write succeeded. runGuarded catches database errors: a
 * failed read opens no dialog, and a failed write makes the action return false. Each function
 * returns what the DialogRunner reports.
 */
#include "PictureDialogs.h"

#include "Dataset.h"
#include "PictureNotesStore.h"
#include "Prompt.h"
#include "TfmComments.h"
#include "TfmImageDescEdit.h"

namespace {
// The dialog's number and description, or false (with the focus on the field) when one is missing.
bool legendValues(TfmImageDescEdit &dialog, int *number, int *descriptId)
{
    *number = dialog.number();
    *descriptId = dialog.descriptionId();
    // Both values must be positive; a number or description of 0 or less counts as not chosen.
    return *number > 0 && *descriptId > 0;
}
} // namespace

bool addLegendEntry(QWidget *parent, Database &db, const Dataset &descriptions, const QString &imageId,
                    const DialogRunner &run)
{
    Dataset legend;
    // If the legend cannot be read, no dialog opens and nothing is stored.
    if (!runGuarded([&] { legend = PictureNotesStore(db).legend(imageId); }))
        return false;
    TfmImageDescEdit dialog(descriptions, parent);
    // The proposed number is count-based: a legend of 3 entries proposes 4, whatever numbers those
    // entries carry.
    dialog.setNumber(legend.recordCount() + 1);
    dialog.setSaveAction([&] {
        int number = 0, descriptId = 0;
        // The && short-circuits, so nothing is written while either value is missing.
        return legendValues(dialog, &number, &descriptId)
            && runGuarded([&] { PictureNotesStore(db).addLegend(imageId, number, descriptId); });
    });
    return run(dialog);
}

bool editLegendEntry(QWidget *parent, Database &db, const Dataset &descriptions, const Dataset &legend,
                     int legendRecNo, const DialogRunner &run)
{
    // An out-of-range record number, such as -1, opens no dialog.
    if (legendRecNo < 0 || legendRecNo >= legend.recordCount())
        return false;
    // The row's ID is read once, before the dialog opens. The update always targets that row, even
    // if the dialog changes its number.
    const int id = legend.value(legendRecNo, QStringLiteral("ID")).toInt();
    TfmImageDescEdit dialog(descriptions, parent);
    dialog.setNumber(legend.value(legendRecNo, QStringLiteral("ID_NO")).toInt());
    dialog.setDescriptionId(legend.value(legendRecNo, QStringLiteral("DESCRIPT_NAME")).toInt());
    dialog.setSaveAction([&] {
        int number = 0, descriptId = 0;
        return legendValues(dialog, &number, &descriptId)
            && runGuarded([&] { PictureNotesStore(db).updateLegend(id, number, descriptId); });
    });
    return run(dialog);
}

bool editPictureComment(QWidget *parent, Database &db, const QString &imageId, const DialogRunner &run)
{
    PictureNotesStore store(db);
    PictureNotesStore::Comment read;
    // The read comment keeps the id and change number that the later save passes on, so a write by
    // someone else in between can be detected.
    if (!runGuarded([&] { read = store.comment(imageId); }))
        return false;
    TfmComments dialog(parent);
    dialog.setText(read.text);
    dialog.setSaveAction([&] {
        DbError::Kind refused = DbError::Kind::Other;
        // On failure, refused receives the kind of error that runGuarded caught.
        if (runGuarded([&] { store.saveComment(imageId, read, dialog.text()); }, &refused))
            return true;
        // Another workstation wrote first: the next save goes over what it wrote, knowingly.
        if (refused == DbError::Kind::StaleRow)
            runGuarded([&] { read = store.comment(imageId); });
        return false;
    });
    return run(dialog);
}
