// The before/after and the layer window when another member becomes current: the last
// member's photographs leave the canvas, so a set saved then cannot file them under the
// new member. The same member shown again keeps what was placed.
#include "CompareWindowDriver.h"
#include "TfmCompareLayer.h"
#include "TfmCompareWindow2.h"
#include "imaging/LayerStack.h"
#include "imaging/editor/ImageEditorView.h"
#include "imaging/editor/LayerView.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;
const QString kOther = u"20240101120000099"_s; // a member without photographs

int photographsShown(const TfmCompareWindow2 &window) { return window.canvas()->drawing().count(); }
int photographsShown(const TfmCompareLayer &window) { return window.view()->stack().count(); }
} // namespace

class TestCompareMember : public QObject {
    Q_OBJECT

    template<typename Window>
    void anotherMemberClearsTheCanvas()
    {
        CompareWindowDriver<Window> d;
        d.fx->addShooting(kMember, kShooting, {800, 400});
        AnalysisFixture::chooseMember(kMember);
        d.open();
        d.place(0);
        d.place(1);
        d.showWithMember(kMember);
        QCOMPARE(photographsShown(*d.window), 2);
        d.showWithMember(kOther);
        QCOMPARE(photographsShown(*d.window), 0);
        // A set added now holds nothing of the first member.
        prompt->inputs << u"새 회원"_s;
        d.setCommand(u"세트추가"_s);
        d.loadSet(0);
        QCOMPARE(photographsShown(*d.window), 0);
    }

    ScriptedPrompt *prompt = nullptr;

private slots:
    void init() { prompt = ScriptedPrompt::install(); }
    void cleanup()
    {
        Prompt::install(nullptr);
        gsMemberUID.clear();
    }

    void beforeAfterWindow() { anotherMemberClearsTheCanvas<TfmCompareWindow2>(); }
    void layerWindow() { anotherMemberClearsTheCanvas<TfmCompareLayer>(); }
};

QTEST_MAIN(TestCompareMember)
#include "tst_comparemember.moc"
