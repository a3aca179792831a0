// The data module loads a picture's stored drawing into the editor frame's view.
#include "../SampleObjects.h"
#include "EditorFixture.h"
#include "GlobalVar.h"
#include "RowId.h"
#include "TestSupport.h"
#include "UdmDBCommon.h"
#include "imaging/DrawingFormat.h"

#include <QDateTime>

using namespace kinetrix::imaging;
using namespace kinetrix::imaging::editor;

// Each test gets a fresh folder, configuration and data module from init, with a shooting row that
// pictures are added under.
class TestEditorDrawings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    QString member;
    QString shooting;

    // Stores a 200x100 grid JPEG with the given drawing bytes under this test's shooting and
    // member through CUSTOMER_IMAGE3_INS, passing idx along, and returns the new row id.
    QString addPicture(int idx, const QVariant &drawing)
    {
        const QString id = newRowId();
        dm->connection().execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                                  {id, shooting, member, idx, QDateTime::currentDateTime(),
                                   editor::test::jpegOf(editor::test::gridPicture(QSize(200, 100))), drawing});
        return id;
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        gsAppFolder = folder->appFolder();
        ScriptedPrompt::install();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        member = newRowId();
        shooting = newRowId();
        dm->connection().execProc(QStringLiteral("PICTURE_DATA_INS"), {shooting, member, QDate::currentDate(), 3, 0});
    }

    void cleanup()
    {
        // The module is dropped before the folder its configuration came from.
        dm.reset();
        folder.reset();
    }

    void storedDrawingReplacesTheViewsObjects()
    {
        QList<DrawObject> stored;
        for (ObjectKind kind : kinetrix::imaging::test::allKinds())
            stored << kinetrix::imaging::test::sampleObject(kind);
        const QString withDrawing = addPicture(0, writeDrawing(stored));
        const QString withoutDrawing = addPicture(1, QByteArray());
        // Bytes the drawing reader cannot load, used below to check that the view is emptied and
        // one prompt is shown.
        const QString damaged = addPicture(2, QByteArray("KXDW\x01\x00\x01\x00\x01\x00\xff\xff\xff\x7f", 14));

        TfrmImageEditor2 frame;
        ImageEditorView &view = *frame.ImageEnVect1;
        view.drawing().add(DrawObject::defaultTemplate()); // left over from another picture
        // The member's local picture store is created and the shooting selected before any drawing
        // is retrieved.
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(shooting);
        dm->RetrieveLocalDrawings(view, withDrawing);
        QCOMPARE(view.drawing().objects(), stored);

        // saved from the view into the cache and read back
        view.drawing().removeSelected();
        // After these two removals the view should hold every stored object except the first,
        // which is what the reload below compares against.
        view.drawing().remove(view.drawing().handleAt(0));
        dm->updateLocalDrawing(withDrawing, view.drawing().toBytes());
        // Clearing first shows that the next retrieve refills the view from the cache rather than
        // leaving it as it was.
        view.drawing().clear();
        dm->RetrieveLocalDrawings(view, withDrawing);
        QCOMPARE(view.drawing().objects(), stored.mid(1));

        dm->RetrieveLocalDrawings(view, withoutDrawing);
        QVERIFY(view.drawing().isEmpty());

        auto *prompt = static_cast<ScriptedPrompt *>(&Prompt::instance());
        view.drawing().add(DrawObject::defaultTemplate());
        dm->RetrieveLocalDrawings(view, damaged);
        QVERIFY(view.drawing().isEmpty()); // nothing of the previous picture stays
        // The damaged record produces exactly one prompt.
        QCOMPARE(prompt->shown.size(), 1);
    }
};

QTEST_MAIN(TestEditorDrawings)
#include "tst_editordrawings.moc"
