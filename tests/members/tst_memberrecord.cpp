// Register, edit, view and delete members against a real company database, with every
// field, the purpose codes and descriptions, and the photo from the synthetic camera.
#include "CameraInputs.h"
#include "Database.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "GlobalVar.h"
#include "MemberFields.h"
#include "MemberSequences.h"
#include "MemberWindows.h"
#include "MemberStore.h"
#include "CustomerHistoryStore.h"
#include "NullableDateEdit.h"
#include "PhotoView.h"
#include "RowId.h"
#include "SyntheticCameraSource.h"
#include "TestSupport.h"
#include "WidgetLookup.h"
#include "TfmMemberEdit.h"
#include "TfmMemberEditView.h"
#include "TfmPictureGenerator.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"
#include "imaging/Picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Replaces the whole text of the line edit found by its object name under root.
void type(QWidget *root, const char *name, const QString &text)
{
    // QTest::keyClicks sends Latin-1 only; insert() types any text within the box's limit.
    auto *edit = child<QLineEdit>(root, name);
    edit->clear();
    edit->insert(text);
}
void choose(QWidget *root, const char *name, const QString &shown)
{
    auto *box = child<QComboBox>(root, name);
    // If no entry shows that text, findText gives -1 and the box ends up with nothing selected.
    box->setCurrentIndex(box->findText(shown));
}
void tick(QWidget *root, const QList<int> &codes)
{
    // Sets all ten boxes, chkPurpose0 to chkPurpose9, so boxes ticked from a loaded record are
    // cleared unless listed.
    for (int code = 0; code < 10; ++code)
        child<QCheckBox>(root, QStringLiteral("chkPurpose%1").arg(code).toLatin1().constData())->setChecked(codes.contains(code));
}

// Every field as a user fills it in; the centre is chosen by name.
struct Entry {
    // Each combo value must be one of the box's shown entries, or choose leaves that box empty.
    QString name = u"홍길동"_s, sexShown = u"남자"_s, age = u"37"_s, tel = u"010-1234-5678"_s,
            email = u"hong@example.com"_s, remarks = u"무릎 수술 이력"_s, job = u"회사원"_s, hobby = u"등산"_s,
            howToCome = u"기타"_s, howToComeEtc = u"회사 동료"_s, purposeEtc = u"자세 교정과 명상"_s,
            blood = u"A+"_s, bloodPressure = u"보통"_s, bodyStatus = u"허리 통증\n어깨 결림"_s,
            foodKind = u"채식<육식"_s, foodHowMuch = u"과식"_s, foodHowOften = u"불규칙적"_s, centre = u"강남점"_s;
    // A fixed past date differs from the dialog's preset of today, so the check proves the typed
    // date was stored.
    QDate regDate = QDate(2024, 3, 15);
    // Including 9 shows how each rule words the other purpose in the stored description.
    QList<int> purposes = {0, 3, 9};

    void fill(QWidget *d) const
    {
        type(d, "edtName", name);
        choose(d, "cbbSex", sexShown);
        type(d, "edtAge", age);
        type(d, "edtTel", tel);
        type(d, "edtEmail", email);
        type(d, "edtRemarks", remarks);
        // The date is set on the widget directly, because typing does not apply to
        // NullableDateEdit.
        child<NullableDateEdit>(d, "edtRegDate")->setDate(regDate);
        type(d, "edtJob", job);
        type(d, "edtHobby", hobby);
        choose(d, "cbbHowToCome", howToCome);
        type(d, "edtHowToComeEtc", howToComeEtc);
        tick(d, purposes);
        type(d, "edtPurposeEtc", purposeEtc);
        type(d, "edtBlood", blood);
        choose(d, "cbbBloodPressure", bloodPressure);
        child<QPlainTextEdit>(d, "edtBodyStatus")->setPlainText(bodyStatus);
        choose(d, "cbbFoodKind", foodKind);
        choose(d, "cbbFoodHowMuch", foodHowMuch);
        choose(d, "cbbFoodHowOften", foodHowOften);
        choose(d, "cbbCenter", centre);
    }
    // Every stored column but the purposes, with the sex as stored and the centre's ID.
    void check(const MemberRecord &r, int centreId) const
    {
        QCOMPARE(r.cname, name);
        // The sex shown as 남자 is stored as 남.
        QCOMPARE(r.sex, u"남"_s);
        QCOMPARE(r.cage, age);
        QCOMPARE(r.ctel, tel);
        QCOMPARE(r.cemail, email);
        QCOMPARE(r.cbigo, remarks);
        QCOMPARE(r.regDate, regDate);
        QCOMPARE(r.jobkind, job);
        QCOMPARE(r.hobby, hobby);
        QCOMPARE(r.howToCome, howToCome);
        QCOMPARE(r.howToComeEtc, howToComeEtc);
        QCOMPARE(r.purposeEtc, purposeEtc);
        QCOMPARE(r.blood, blood);
        QCOMPARE(r.bloodPressure, bloodPressure);
        QCOMPARE(r.bodyStatus, bodyStatus);
        QCOMPARE(r.foodKind, foodKind);
        QCOMPARE(r.foodHowMuch, foodHowMuch);
        QCOMPARE(r.foodHowOften, foodHowOften);
        // The company ID comes from the global that init sets from the test folder.
        QCOMPARE(r.companyId, gsCompID);
        // The chosen centre is stored as its ID in isActive; init inserts 본점, 강남점 and 분당점 in that
        // order, and the tests expect 강남점 as 2 and 분당점 as 3.
        QCOMPARE(r.isActive.toInt(), centreId);
    }
};
} // namespace

// Each test gets a fresh folder, database and data module from init. Dialogs are driven through
// runner callbacks rather than run by a user.
class TestMemberRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    // This is installed by init and records the notices and errors the code shows, so tests can
    // read the last text or the error list.
    ScriptedPrompt *prompt = nullptr;
    // This is the region copied from the preview just before capture; its size is compared with
    // the stored JPEG.
    QImage lastCapture;
    SyntheticCameraSource *camera = nullptr; // of the photo dialog that is open

    Database &db() { return dm->connection(); }
    // The context is built on the test database and the centre table. prepareDialog fits every
    // member dialog with the synthetic camera before its runner starts.
    MemberSequenceContext context(DialogRunner run)
    {
        MemberSequenceContext c{db(), dm->t_center};
        c.runDialog = std::move(run);
        c.prepareDialog = [this](TfmMemberEdit &dialog) { useSyntheticCamera(dialog); };
        return c;
    }
    // "사진" opens the photo dialog on the synthetic camera; the user previews, drags a
    // region, captures and presses "저장 종료".
    void useSyntheticCamera(TfmMemberEdit &dialog)
    {
        // The dialog calls this factory when it needs a camera. CameraInputs owns the source, and
        // only a raw pointer is kept here for advance().
        dialog.setCameraFactory([this] {
            auto synthetic = std::make_unique<SyntheticCameraSource>();
            camera = synthetic.get();
            return std::make_unique<CameraInputs>(nullptr, std::move(synthetic), false);
        });
        dialog.setPhotoDialogRunner([this](QDialog &d) {
            auto &generator = static_cast<TfmPictureGenerator &>(d);
            generator.show();
            // Preview must start before advance(), so that the produced frame reaches the view and
            // there is an image to crop.
            QTest::mouseClick(child<QPushButton>(&generator, "btnPreview"), Qt::LeftButton);
            camera->advance();
            auto *view = child<PhotoView>(&generator, "ImageEnVect2");
            // A 160 by 200 region at (200, 100); the same rectangle is copied for comparison, and
            // editWithANewPhotoStoresIt expects this size.
            view->setRegion(QRect(200, 100, 160, 200));
            lastCapture = view->image().copy(200, 100, 160, 200);
            QTest::mouseClick(child<QPushButton>(&generator, "btnCapture"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(&generator, "btnSaveClose"), Qt::LeftButton);
            // The runner reports whether "저장 종료" accepted the photo dialog.
            return generator.result() == QDialog::Accepted;
        });
    }
    // Writes a bare member straight through MemberStore, with no dialog, under the current company
    // and centre ID 1. It returns the new UID.
    QString insertMember(const QString &purpose, const QString &purposeEtc = {})
    {
        MemberRecord r;
        r.uid = newRowId();
        r.cname = u"기존회원"_s;
        r.purpose = purpose;
        r.purposeEtc = purposeEtc;
        r.companyId = gsCompID;
        r.isActive = 1;
        MemberStore(db()).insert(r);
        return r.uid;
    }
    // Counts every row of CUSTOMER; tests compare it before and after to prove nothing was added.
    int memberCount() { return db().select(u"select count(*) from CUSTOMER"_s).value(0, u"COUNT"_s).toInt(); }

private slots:
    // The company global is set before the data module is made from the folder. The centres are
    // inserted before refreshCenters so the dialogs' centre boxes list them. gsMemberUID is
    // cleared so no member starts out current.
    void init()
    {
        prompt = ScriptedPrompt::install();
        folder = std::make_unique<TestFolder>();
        gsCompID = folder->compId();
        gsMemberUID.clear();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        for (const QString &centre : {u"본점"_s, u"강남점"_s, u"분당점"_s})
            db().exec(u"insert into REGISTED_CENTER (C_NAME) values (?)"_s, {centre});
        dm->refreshCenters();
    }
    void cleanup()
    {
        // The data module is released before the folder it was opened from.
        dm.reset();
        folder.reset();
        Prompt::install(nullptr);
    }

    void registerStoresEveryFieldAndThePhoto()
    {
        const Entry entry;
        int writes = 0;
        MemberSequenceContext c = context([&](QDialog &d) {
            // Presets: centre 1 and today.
            [&] {
                QCOMPARE(child<QComboBox>(&d, "cbbCenter")->currentData().toInt(), 1);
                QCOMPARE(child<NullableDateEdit>(&d, "edtRegDate")->dateOrNull(), QDate::currentDate());
                // An untouched dialog shows 여자 as the sex.
                QCOMPARE(child<QComboBox>(&d, "cbbSex")->currentText(), u"여자"_s);
            }();
            entry.fill(&d);
            QTest::mouseClick(child<QPushButton>(&d, "btnPhoto"), Qt::LeftButton);
            // pressSave's result is what registerMember receives as the dialog's outcome.
            return pressSave(d);
        });
        // Counting beforeWrite calls proves the registration wrote exactly once.
        c.beforeWrite = [&] { ++writes; };
        const std::optional<SavedMember> saved = registerMember(nullptr, c);
        QVERIFY(saved);
        QCOMPARE(writes, 1);
        // The new member's UID is 17 characters long.
        QCOMPARE(saved->uid.size(), 17);

        QByteArray photo;
        const auto r = MemberStore(db()).load(saved->uid, &photo);
        QVERIFY(r);
        entry.check(*r, 2);
        QCOMPARE(r->purpose, u"0,3,9"_s);
        // When registering, ticked 9 reads 기타 even though purposeEtc holds other text.
        QCOMPARE(r->purposeDesc, u"체형교정, 통증개선, 기타"_s);

        // The photo returned by registerMember, loaded with the record and fetched alone must be
        // the same bytes.
        QCOMPARE(photo, saved->photo);
        QCOMPARE(MemberStore(db()).photo(saved->uid), photo);
        const auto picture = kinetrix::imaging::decodeJpeg(photo);
        QVERIFY(picture);
        // The stored JPEG has the captured region's size and carries a resolution of 300 dpi.
        QCOMPARE(picture->image.size(), lastCapture.size());
        QCOMPARE(picture->resolution.dpiX, 300.0);
    }

    void registerWithNothingTypedStoresEmptyTextAndNoPhoto()
    {
        // Saving an untouched dialog still stores a row, using the presets.
        const auto saved = registerMember(nullptr, context([](QDialog &d) { return pressSave(d); }));
        QVERIFY(saved);
        QByteArray photo;
        const auto r = MemberStore(db()).load(saved->uid, &photo);
        QVERIFY(r);
        QCOMPARE(r->cname, QString());
        // The presets are stored as they are: sex 여, today's date and centre 1. The empty purpose
        // text is stored as an empty string.
        QCOMPARE(r->sex, u"여"_s);
        QCOMPARE(r->purpose, QString());
        QCOMPARE(r->purposeDesc, QString());
        QCOMPARE(r->regDate, QDate::currentDate());
        QCOMPARE(r->isActive.toInt(), 1);
        QVERIFY(photo.isEmpty());
    }

    void cancelledRegistrationStoresNothing()
    {
        const int before = memberCount();
        int writes = 0;
        // Returning false stands for a user who filled everything and then closed the dialog
        // without saving.
        MemberSequenceContext c = context([](QDialog &d) {
            Entry().fill(&d);
            return false;
        });
        c.beforeWrite = [&] { ++writes; };
        // A cancel returns no member, adds no row and never reaches beforeWrite.
        QVERIFY(!registerMember(nullptr, c));
        QCOMPARE(memberCount(), before);
        QCOMPARE(writes, 0);
    }

    void editRewritesEveryFieldWithTheOtherPurposeText()
    {
        // The stored purpose "1" must show as ticked; fill then clears it, because tick sets every
        // box.
        const QString uid = insertMember(u"1"_s);
        // A 120 by 160 frame saved as the member's photo, so the edit dialog opens with one.
        QByteArray oldPhoto = kinetrix::imaging::encodeJpeg(SyntheticCameraSource::makeFrame({120, 160}, 3));
        MemberStore(db()).storePhoto(uid, oldPhoto);
        const MemberRecord row = *MemberStore(db()).load(uid);

        Entry entry;
        // With 9 ticked under the editing rule, the description takes the purposeEtc text instead
        // of 기타.
        entry.purposes = {0, 9};
        // 분당점 was the third centre inserted, so its stored ID should be 3.
        entry.centre = u"분당점"_s;
        const auto saved = editMember(nullptr, context([&](QDialog &d) {
            [&] {
                QVERIFY(child<QCheckBox>(&d, "chkPurpose1")->isChecked());
                QCOMPARE(child<QLineEdit>(&d, "edtName")->text(), u"기존회원"_s);
                QVERIFY(!child<PhotoView>(&d, "imgPhoto")->isEmpty());
            }();
            entry.fill(&d);
            return pressSave(d);
        }), row, oldPhoto);
        QVERIFY(saved);
        QCOMPARE(saved->uid, uid);
        QByteArray photo;
        const auto r = MemberStore(db()).load(uid, &photo);
        QVERIFY(r);
        entry.check(*r, 3);
        QCOMPARE(r->purpose, u"0,9"_s);
        QCOMPARE(r->purposeDesc, u"체형교정, "_s + entry.purposeEtc);
        // The unchanged photo is written back as it was, not encoded again.
        QCOMPARE(photo, oldPhoto);
    }

    // The member has no photo, and pressing 사진 runs the synthetic capture. The stored image is the
    // 160 by 200 region.
    void editWithANewPhotoStoresIt()
    {
        const QString uid = insertMember(QString());
        const MemberRecord row = *MemberStore(db()).load(uid);
        const auto saved = editMember(nullptr, context([](QDialog &d) {
            QTest::mouseClick(child<QPushButton>(&d, "btnPhoto"), Qt::LeftButton);
            return pressSave(d);
        }), row, {});
        QVERIFY(saved);
        const auto picture = kinetrix::imaging::decodeJpeg(MemberStore(db()).photo(uid));
        QVERIFY(picture);
        QCOMPARE(picture->image.size(), QSize(160, 200));
    }

    void editWithAnEmptyCentreStoresNull()
    {
        const QString uid = insertMember(QString());
        const auto saved = editMember(nullptr, context([](QDialog &d) {
            // Index -1 leaves no centre chosen, which must be stored as SQL NULL and not as 0.
            child<QComboBox>(&d, "cbbCenter")->setCurrentIndex(-1);
            return pressSave(d);
        }), *MemberStore(db()).load(uid), {});
        QVERIFY(saved);
        QVERIFY(MemberStore(db()).load(uid)->isActive.isNull());
    }

    void unreadablePurposePieceIsSkippedWithANotice()
    {
        // The stored piece "x" cannot be read. The dialog still ticks 0 and 3, names "x" in a
        // notice, and saving writes "0,3", so the piece is gone.
        const QString uid = insertMember(u"0,x,3"_s);
        const auto saved = editMember(nullptr, context([](QDialog &d) {
            [&] {
                QVERIFY(child<QCheckBox>(&d, "chkPurpose0")->isChecked());
                QVERIFY(child<QCheckBox>(&d, "chkPurpose3")->isChecked());
            }();
            return pressSave(d);
        }), *MemberStore(db()).load(uid), {});
        QVERIFY(saved);
        QVERIFY(prompt->lastText().contains(u"x"_s));
        QCOMPARE(MemberStore(db()).load(uid)->purpose, u"0,3"_s);
    }

    void registrationFromTheMainWindowMakesTheCurrentMember()
    {
        // runMemberRegistration works through the global data module. It is set only for this call
        // and cleared afterwards so later tests start without it.
        dmDBCommon = dm.get();
        QVERIFY(runMemberRegistration(nullptr, [](QDialog &d) {
            type(&d, "edtName", u"신규회원"_s);
            type(&d, "edtTel", u"010-5555-6666"_s);
            return pressSave(d);
        }));
        dmDBCommon = nullptr;
        // A saved registration makes the new member current, filling the UID, name and telephone
        // globals.
        QCOMPARE(gsMemberName, u"신규회원"_s);
        QCOMPARE(gsMemberTel, u"010-5555-6666"_s);
        QCOMPARE(MemberStore(db()).load(gsMemberUID)->cname, u"신규회원"_s);
    }

    void theMainWindowOpensRegistrationByClassName()
    {
        WindowRegistry registry;
        registerMemberWindows(registry);
        // Creation by class name gives no window while the global data module is unset.
        QVERIFY(!registry.create(u"TfmMemberEdit"_s, nullptr)); // no data module yet
        dmDBCommon = dm.get();
        std::unique_ptr<QWidget> window(registry.create(u"TfmMemberEdit"_s, nullptr));
        QVERIFY(window);
        type(window.get(), "edtName", u"메뉴회원"_s);
        // The registry's window saves on its own button, with no runner, using today's date and
        // centre 1 as presets.
        QTest::mouseClick(child<QPushButton>(window.get(), "btnSave"), Qt::LeftButton);
        dmDBCommon = nullptr;
        QCOMPARE(gsMemberName, u"메뉴회원"_s);
        const auto r = MemberStore(db()).load(gsMemberUID);
        QVERIFY(r);
        QCOMPARE(r->regDate, QDate::currentDate());
        QCOMPARE(r->isActive.toInt(), 1);
        // registerMemberWindows also registers the selection window under its class name.
        QVERIFY(registry.contains(u"TfmMemberSelect"_s));
    }

    void personalDetailsNeedACurrentMember()
    {
        bool shown = false;
        // gsMemberUID is empty after init, so no dialog runs and the user is asked to choose a
        // member.
        QVERIFY(!showMemberDetails(nullptr, db(), dm->t_center, [&](QDialog &) { return shown = true; }));
        QVERIFY(!shown);
        QCOMPARE(prompt->lastText(), u"회원을 선택하세요."_s);
    }

    void personalDetailsShowAndSaveTheCurrentMember()
    {
        const QString other = insertMember(QString());
        // The other purpose text is stored, so the view must show it in edtPurposeEtc next to
        // ticks 2 and 9.
        const QString shown = gsMemberUID = insertMember(u"2,9"_s, u"필라테스 강사"_s);
        const QByteArray oldPhoto = kinetrix::imaging::encodeJpeg(SyntheticCameraSource::makeFrame({90, 120}, 5));
        MemberStore(db()).storePhoto(gsMemberUID, oldPhoto);
        const bool saved = showMemberDetails(nullptr, db(), dm->t_center, [&](QDialog &d) {
            auto &view = static_cast<TfmMemberEditView &>(d);
            [&] {
                QVERIFY(child<QCheckBox>(&d, "chkPurpose2")->isChecked());
                QVERIFY(child<QCheckBox>(&d, "chkPurpose9")->isChecked());
                QCOMPARE(child<QLineEdit>(&d, "edtPurposeEtc")->text(), u"필라테스 강사"_s);
                QCOMPARE(child<PhotoView>(&d, "imgPhoto")->image().size(), QSize(90, 120));
                // The view has no photo button, so its photo can only be the stored one, kept
                // unchanged.
                QVERIFY(!d.findChild<QPushButton *>(u"btnPhoto"_s));
            }();
            type(&d, "edtName", u"새이름"_s);
            type(&d, "edtPurposeEtc", u"요가 지도자"_s);
            // The view stays bound to the member it loaded, so the save below must not touch the
            // new current member.
            gsMemberUID = other; // another member becomes current while the window is open
            QTest::mouseClick(child<QPushButton>(&view, "btnSave"), Qt::LeftButton);
            return view.result() == QDialog::Accepted;
        });
        QVERIFY(saved);
        QCOMPARE(MemberStore(db()).load(other)->cname, u"기존회원"_s); // the save went to the member shown
        QByteArray photo;
        const auto r = MemberStore(db()).load(shown, &photo);
        QCOMPARE(r->cname, u"새이름"_s);
        QCOMPARE(r->purpose, u"2,9"_s);
        // The view uses the editing rule, so code 9 reads as the edited other-purpose text.
        QCOMPARE(r->purposeDesc, u"지도자과정, 요가 지도자"_s);
        QCOMPARE(photo, oldPhoto);
    }

    void personalDetailsCancelLeavesTheMember()
    {
        gsMemberUID = insertMember(u"1"_s);
        QVERIFY(!showMemberDetails(nullptr, db(), dm->t_center, [](QDialog &d) {
            type(&d, "edtName", u"바뀜"_s);
            return false;
        }));
        QCOMPARE(MemberStore(db()).load(gsMemberUID)->cname, u"기존회원"_s);
    }

    void deleteRemovesTheMemberAndItsNotes()
    {
        const QString uid = insertMember(u"1"_s);
        const QString other = insertMember(u"1"_s);
        // Each member gets a note, so the test can show that remove deletes only the removed
        // member's notes.
        CustomerHistoryStore(db()).insert(uid, QDate::currentDate(), u"메모"_s);
        CustomerHistoryStore(db()).insert(other, QDate::currentDate(), u"다른 회원"_s);
        MemberStore(db()).remove(uid);
        QVERIFY(!MemberStore(db()).load(uid));
        QVERIFY(MemberStore(db()).load(other));
        QCOMPARE(CustomerHistoryStore(db()).select(uid).recordCount(), 0);
        QCOMPARE(CustomerHistoryStore(db()).select(other).recordCount(), 1);
    }

    // A refused save keeps the dialog open with everything typed and the new photo; fixed,
    // it saves.
    void aFailedSaveKeepsTheDialogAndStoresNothing()
    {
        // The row count taken before the first save shows the refused insert left nothing behind.
        const int before = memberCount();
        bool keptAfterFailure = false;
        const auto saved = registerMember(nullptr, context([&](QDialog &d) {
            // A name longer than the column makes the server refuse the insert.
            child<QLineEdit>(&d, "edtName")->setMaxLength(100);
            type(&d, "edtName", QString(40, u'가'));
            type(&d, "edtTel", u"010-2222-3333"_s);
            QTest::mouseClick(child<QPushButton>(&d, "btnPhoto"), Qt::LeftButton);
            // The first save fails, the runner is not finished and the dialog is still open.
            if (pressSave(d))
                return true;
            // After the refusal, no row was added and the typed name, the telephone and the
            // captured photo are all still in the dialog.
            keptAfterFailure = memberCount() == before && child<QLineEdit>(&d, "edtName")->text() == QString(40, u'가') &&
                               child<QLineEdit>(&d, "edtTel")->text() == u"010-2222-3333"_s &&
                               !child<PhotoView>(&d, "imgPhoto")->isEmpty();
            type(&d, "edtName", u"고친이름"_s);
            return pressSave(d);
        }));
        QVERIFY(keptAfterFailure);
        // Exactly one error reached the user: the Truncation text together with a detail holding
        // the server's message.
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.first().text, FirebirdErrors::userText(DbError::Kind::Truncation));
        QVERIFY(!prompt->errors.first().detail.isEmpty()); // the server's own text
        QVERIFY(saved);
        QCOMPARE(memberCount(), before + 1);
        QByteArray photo;
        QCOMPARE(MemberStore(db()).load(saved->uid, &photo)->ctel, u"010-2222-3333"_s);
        QVERIFY(!photo.isEmpty());
    }

    // Another workstation saved the member after this dialog opened: the save is refused,
    // the dialog shows the other change, and saving again works.
    void aStaleEditIsRefusedAndTheDialogShowsTheOtherChange()
    {
        // The member is stored through the test's own connection before a second one is opened.
        const QString uid = insertMember(QString());
        // A second connection to the same database file, from the same configuration.
        Database other(folder->config(), db().path()); // the second workstation
        other.open();
        bool reloaded = false;
        const auto saved = editMember(nullptr, context([&](QDialog &d) {
            // The other connection changes the name after the dialog has loaded the row, so the
            // dialog's copy is out of date.
            MemberRecord theirs = *MemberStore(other).load(uid);
            theirs.cname = u"다른자리"_s;
            MemberStore(other).update(theirs);
            type(&d, "edtTel", u"010-7777-8888"_s);
            if (pressSave(d))
                return true;
            // The refusal reloads the dialog, so the name from the other connection shows there.
            reloaded = child<QLineEdit>(&d, "edtName")->text() == u"다른자리"_s;
            // The telephone is entered again after the reload, and the second save keeps the other
            // name along with this telephone.
            type(&d, "edtTel", u"010-7777-8888"_s);
            return pressSave(d);
        }), *MemberStore(db()).load(uid), {});
        QVERIFY(reloaded);
        QCOMPARE(prompt->errors.size(), 1);
        // The only error shown is the StaleRow text.
        QCOMPARE(prompt->errors.first().text, FirebirdErrors::userText(DbError::Kind::StaleRow));
        QVERIFY(saved);
        const MemberRecord stored = *MemberStore(db()).load(uid);
        QCOMPARE(stored.cname, u"다른자리"_s);
        QCOMPARE(stored.ctel, u"010-7777-8888"_s);
    }
};

QTEST_MAIN(TestMemberRecord)
#include "tst_memberrecord.moc"
