// Landmark sets stored per picture on a real company database: kept apart from the drawing
// by a second workstation's saves, stale and newer-format saves refused whole, and the
// measures' normal ranges kept by item administrators only.
#include "AnalysisFixture.h"
#include "DbError.h"
#include "LandmarkStore.h"
#include "PictureDrawing.h"
#include "Provisioning.h"
#include "imaging/DrawingFormat.h"
#include "imaging/LandmarkFormat.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;
using kinetrix::analysis::LandmarkStore;
using kinetrix::analysis::MeasureRange;
using kinetrix::analysis::StoredLandmarks;

namespace {
// Member UID that every shooting in these tests belongs to, and the key `memberSets` is asked for.
const QString kMember = u"20240101120000000"_s;
// Start of the message a write is refused with when the row changed since it was read; the tests
// match it with `startsWith` or compare two refusals to each other, never the whole text against
// this constant.
const QString kStale = u"다른 자리에서 먼저 수정한 자료입니다."_s;

// Builds a left-side set of two points where only the tragus x varies, with a calibrated scale of
// 0.6 mm per pixel and no change number, so `save` takes it as the picture's first set.
StoredLandmarks sideSet(double tragusX)
{
    return {{PostureView::LeftSide, {{u"tragus"_s, {tragusX, 250}}, {u"c7"_s, {520, 330}}}}, {0.6, true}, std::nullopt};
}

// Reads the raw POINTS column straight from the table, bypassing `LandmarkStore`, so a test can
// see what is stored even where `load` refuses the row.
QString storedPoints(Database &db, const QString &imageId)
{
    // `value(0, ...)` takes the first row of the result.
    return db.select(u"select POINTS from PICTURE_LANDMARKS where IMAGE_ID = ?"_s, {imageId})
        .value(0, u"POINTS"_s)
        .toString();
}

// Linear search over the ranges the store returns; an absent key yields a default-constructed
// `MeasureRange` instead of failing.
MeasureRange rangeOf(LandmarkStore &store, const QString &key)
{
    for (const MeasureRange &range : store.ranges()) {
        if (range.key == key)
            return range;
    }
    return {};
}

// Runs the call and returns the `DbError` message; an empty result means no `DbError` was thrown,
// and any other exception passes through.
QString refusal(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DbError &error) {
        return error.message();
    }
    return {};
}
} // namespace

class TestLandmarkStore : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    std::unique_ptr<Database> other; // a second workstation on the same company database
    // ID of the single picture `init` adds, shared by every test.
    QString picture;

private slots:
    void init()
    {
        // Each test starts from a new fixture and so a new company database.
        fx = std::make_unique<AnalysisFixture>();
        // The shooting is given one entry, so `first()` is the only picture ID.
        picture = fx->addShooting(kMember, u"20240501100000000"_s, {400}).first();
        // Opens a second connection to the same company database file, from the fixture's own
        // config, so saves through it act like another workstation's.
        other = std::make_unique<Database>(fx->folder->config(), fx->folder->config().companyDatabasePath(fx->folder->compId()));
        other->open();
    }
    void cleanup()
    {
        // Releases the second connection before the fixture that owns the folder its config came
        // from.
        other.reset();
        fx.reset();
    }

    void aSetIsStoredAndReadBackWithItsScale()
    {
        LandmarkStore store(fx->db());
        // A picture with no stored set loads as an empty set with no change number rather than
        // throwing.
        const StoredLandmarks none = store.load(picture, PostureView::LeftSide);
        QVERIFY(!none.changeNo);
        QVERIFY(none.set.points.isEmpty());
        // The first save returns change number 0; the later test shows the next save returns 1.
        QCOMPARE(store.save(picture, sideSet(450.25)), 0);
        const StoredLandmarks read = LandmarkStore(*other).load(picture, PostureView::Front);
        QCOMPARE(read.set, sideSet(450.25).set); // the stored view wins over the asked one
        QCOMPARE(read.scale.mmPerPixel, 0.6);
        QVERIFY(read.scale.calibrated);
        QCOMPARE(read.changeNo, 0);
    }

    // Two workstations: one saves the drawing, the other the landmarks; neither loses anything,
    // and a landmark save over a set stored elsewhere meanwhile is refused.
    void drawingAndLandmarksLiveApartOnTwoWorkstations()
    {
        // Both stores sit on the same database through different connections.
        LandmarkStore here(fx->db()), there(*other);
        here.save(picture, sideSet(450));
        // `readThere` keeps change number 0, read before the drawing and the landmark edit below.
        StoredLandmarks readThere = there.load(picture, PostureView::LeftSide);

        DrawObject line;
        line.kind = ObjectKind::Line;
        line.right = 100;
        line.bottom = 50;
        const QList<DrawObject> drawing{line};
        PictureDrawing pictureDrawing;
        // The drawing is loaded with empty bytes, then saved through the other connection; the
        // following checks show that neither the landmarks nor the drawing overwrites the other.
        pictureDrawing.loaded(picture, QByteArray());
        pictureDrawing.save(*other, writeDrawing(drawing));

        QCOMPARE(here.load(picture, PostureView::LeftSide).set, sideSet(450).set);
        StoredLandmarks moved = here.load(picture, PostureView::LeftSide);
        moved.set.points[u"tragus"_s] = {440, 252};
        // Saving over change 0 succeeds and moves the row to change 1.
        QCOMPARE(here.save(picture, moved), 1);
        // Reading the drawing back through this connection shows the landmark save left it as
        // written from the other workstation.
        QCOMPARE(pictureDrawing.stored(fx->db()), writeDrawing(drawing));

        readThere.set.points[u"c7"_s] = {530, 330};
        // `readThere` still carries change 0 while the row is at 1, so the save is refused.
        const QString stale = refusal([&] { there.save(picture, readThere); });
        QVERIFY2(stale.startsWith(kStale), qPrintable(stale));
        // The refused save left the set saved here in place.
        QCOMPARE(there.load(picture, PostureView::LeftSide).set, moved.set);
        // a second "first" set is refused too
        QCOMPARE(refusal([&] { there.save(picture, sideSet(1)); }), stale);
    }

    // A set written by a newer program is neither shown nor overwritten, and nothing of the
    // refused save is stored.
    void aSetOfANewerFormatIsRefusedWhole()
    {
        // Inserted directly with a format version one above the current one, because the store
        // itself would not write such a row.
        const QString newer = u"{\"points\":{\"tragus\":[1,2]},\"curves\":[]}"_s;
        fx->db().exec(u"insert into PICTURE_LANDMARKS (IMAGE_ID, VIEW_KIND, FORMAT_VERSION, POINTS, MM_PER_PIXEL) "
                      "values (?, 2, ?, ?, 0.5)"_s,
                      {picture, kLandmarkFormatVersion + 1, newer});
        LandmarkStore store(fx->db());
        // `load` throws the newer-format message instead of returning the part of the set it
        // understands.
        QCOMPARE(refusal([&] { store.load(picture, PostureView::LeftSide); }), kLandmarksNewerMessage);
        StoredLandmarks mine = sideSet(450);
        // Even with a change number that matches the stored row, the save is refused by format,
        // and the check on the next line shows the stored JSON untouched.
        mine.changeNo = 0;
        QCOMPARE(refusal([&] { store.save(picture, mine); }), kLandmarksNewerMessage);
        QCOMPARE(storedPoints(fx->db(), picture), newer);
        // The member's list leaves out the row it cannot read.
        QVERIFY(store.memberSets(kMember).isEmpty());
    }

    void aSetOfAPictureDeletedElsewhereIsRefused()
    {
        // The picture is deleted through the other connection, so this connection's save finds no
        // picture to attach the set to.
        other->execProc(u"CUSTOMER_IMAGE3_DEL"_s, {picture});
        QCOMPARE(refusal([&] { LandmarkStore(fx->db()).save(picture, sideSet(450)); }),
                 u"다른 자리에서 이미 삭제한 사진입니다."_s);
    }

    void deletingThePictureDeletesItsLandmarks()
    {
        LandmarkStore store(fx->db());
        store.save(picture, sideSet(450));
        fx->db().execProc(u"CUSTOMER_IMAGE3_DEL"_s, {picture});
        // The count covers the whole table: the only stored set went with its picture.
        QCOMPARE(fx->db().select(u"select count(*) as N from PICTURE_LANDMARKS"_s).value(0, u"N"_s).toInt(), 0);
    }

    void theMembersSetsComeOldestFirst()
    {
        const QString later = fx->addShooting(kMember, u"20240601100000000"_s, {400}).first();
        // The later shooting gets a later picture date, and its set is saved first, so the order
        // checked below comes from the date and not from the save order.
        fx->db().exec(u"update PICTURE_DATA set PICTURE_DATE = '2024-06-01' where UID = '20240601100000000'"_s);
        LandmarkStore store(fx->db());
        store.save(later, sideSet(440));
        store.save(picture, sideSet(460));
        const auto sets = store.memberSets(kMember);
        QCOMPARE(sets.size(), 2);
        QCOMPARE(sets.at(0).imageId, picture);
        QCOMPARE(sets.at(1).imageId, later);
        QCOMPARE(sets.at(1).date, QDate(2024, 6, 1));
        QCOMPARE(sets.at(1).set, sideSet(440).set);
    }

    // Every measure has a seeded range; an edit needs the range as read and a sensible order.
    void everyMeasureHasARangeThatCanBeEdited()
    {
        LandmarkStore store(fx->db());
        QStringList keys;
        for (const MeasureRange &range : store.ranges())
            keys << range.key;
        // Every measure of every posture view must have a seeded range row.
        for (PostureView view : kPostureViews) {
            for (const MeasureDef &def : postureMeasures(view))
                QVERIFY2(keys.contains(def.key), qPrintable(def.key));
        }
        MeasureRange cva = rangeOf(store, u"craniovertebral"_s);
        QCOMPARE(cva.findingLow, 111); // 전방머리자세(거북목)
        // `cva` keeps what was read before this edit.
        cva.low = 48;
        store.updateRange(cva);
        QCOMPARE(rangeOf(store, u"craniovertebral"_s).low, 48.0);
        // Sending the same range again is refused as stale, because the stored row changed with
        // the first update.
        QVERIFY(refusal([&] { store.updateRange(cva); }).startsWith(kStale));
        MeasureRange wrong = rangeOf(store, u"craniovertebral"_s);
        // A lower limit of 80 is above the seeded upper limit and is refused with its own message.
        wrong.low = 80;
        QCOMPARE(refusal([&] { store.updateRange(wrong); }), u"정상범위의 하한은 상한보다 클 수 없습니다."_s);
        wrong.low = 40;
        // Lower limit 40 is valid, so this refusal comes from the finding limit alone.
        wrong.findingLow = 110; // a check item, not a finding
        QVERIFY(refusal([&] { store.updateRange(wrong); }).startsWith(u"정상범위를 벗어날 때"_s));
        // Neither refused edit stored anything; the low stays at the 48 from the accepted update.
        QCOMPARE(rangeOf(store, u"craniovertebral"_s).low, 48.0);
    }

    // Through the server a plain employee stores landmarks but only an item administrator
    // changes the ranges.
    void onlyItemAdministratorsChangeRanges()
    {
        // Needs a private server; the rest of the test runs only with it.
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        QString compId;
        const ServerConfig server = TestServer::freshDatabases(&compId);
        // Creates a new user of the given kind and opens the company database as that user; kind 2
        // gets the `KX_ITEM_ADMIN` role, any other kind `KX_USER`.
        auto logIn = [&](int kind) {
            const QString login = TestServer::uniqueLogin(u"lm"_s);
            Provisioning::addUser(server, {login, login.left(10), kind, u"pw-1234"_s, compId});
            const ServerConfig config =
                server.as(login, u"pw-1234"_s, kind == 2 ? u"KX_ITEM_ADMIN"_s : u"KX_USER"_s);
            auto db = std::make_unique<Database>(config, config.companyDatabasePath(compId));
            db->open();
            return db;
        };
        auto clerk = logIn(0);
        // The clerk writes the shooting and picture itself, so its own landmark save below has a
        // picture to attach to.
        clerk->execProc(u"PICTURE_DATA_INS"_s, {u"20240501100000000"_s, kMember, QDate(2024, 5, 1), 1, 0});
        clerk->execProc(u"CUSTOMER_IMAGE3_INS"_s, {u"20240501100000100"_s, u"20240501100000000"_s, kMember, 0,
                                                   QDateTime::currentDateTime(), AnalysisFixture::jpeg(30, 40, Qt::red),
                                                   QVariant()});
        LandmarkStore clerkStore(*clerk);
        QCOMPARE(clerkStore.save(u"20240501100000100"_s, sideSet(450)), 0);
        MeasureRange range = rangeOf(clerkStore, u"head_tilt"_s);
        range.high = 3;
        // The clerk's range edit is refused through the store.
        QVERIFY(!refusal([&] { clerkStore.updateRange(range); }).isEmpty());
        // Direct SQL is refused too, so the rule holds on the server and not only in
        // `LandmarkStore`.
        QVERIFY_THROWS_EXCEPTION(DbError, clerk->exec(u"update LANDMARK_MEASURE_RANGE set HIGH_VALUE = 9"_s));
        QVERIFY_THROWS_EXCEPTION(DbError, clerk->exec(u"delete from PICTURE_LANDMARKS"_s));
        auto admin = logIn(2);
        // The range read by the clerk is still current, since the clerk's attempt stored nothing,
        // so the administrator's update goes through.
        LandmarkStore(*admin).updateRange(range);
        // The clerk's store reads the administrator's new upper limit.
        QCOMPARE(rangeOf(clerkStore, u"head_tilt"_s).high, 3.0);
    }
};

// Runs without a GUI application, since no widgets are created.
QTEST_GUILESS_MAIN(TestLandmarkStore)
#include "tst_landmarkstore.moc"
