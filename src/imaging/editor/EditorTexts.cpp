/*
 * Holds the tooltip and status-bar help of each editor control, keyed by object name, and applies
 * them to a widget tree. controlHints() builds the list once, on its first call, in a
 * function-local static, so every later call returns the same list. applyControlHints() looks up
 * each name under a root widget and silently skips names it cannot find. One list can therefore
 * serve frames that lack some of the listed controls.
 */
#include "imaging/editor/EditorTexts.h"

#include <QWidget>

namespace kinetrix::imaging::editor {

namespace {

// Builds an entry whose tooltip and longer help text differ.
ControlHint hint(const char *control, const QString &tooltip, const QString &help)
{
    return {control, tooltip, help};
}

// Builds an entry that uses one text for both the tooltip and the help.
ControlHint sameHint(const char *control, const QString &text)
{
    return {control, text, text};
}

} // namespace

const QList<ControlHint> &controlHints()
{
    // Entries are plain data in no required order. Several names share a text, such as the edit
    // box and its up-down partner for the scale, line width and magnifier controls, so both halves
    // of one control show the same hint. The empty tooltip of chkStaticFit clears any tooltip that
    // widget had, while its help text is still set.
    static const QList<ControlHint> hints = {
        hint("btnSelect", QStringLiteral("선택"), QStringLiteral("오브젝트를 선택합니다.")),
        hint("btnLine", QStringLiteral("직선"), QStringLiteral("직선을 그립니다.")),
        hint("btnLineAng", QStringLiteral("직선각"), QStringLiteral("직선각도를 그립니다.")),
        hint("btnAngle", QStringLiteral("내외각도"), QStringLiteral("세점을 이용하여 내각 또는 외각을 잽니다.")),
        hint("btnLength", QStringLiteral("길이 자"), QStringLiteral("길이를 잽니다.")),
        hint("btnEllipse", QStringLiteral("원"), QStringLiteral("원을 그립니다.")),
        hint("btnRect", QStringLiteral("사각형"), QStringLiteral("사각형을 그립니다.")),
        hint("btnText", QStringLiteral("텍스트"), QStringLiteral("문자를 씁니다.")),
        hint("btnPolyline", QStringLiteral("자유선"), QStringLiteral("자유선을 그립니다.")),
        hint("btnLineLabel", QStringLiteral("설명선"),
             QStringLiteral("설명선을 그립니다. 표시내용을 입력한 후에 그립니다.")),
        hint("btnHLines", QStringLiteral("가로선"), QStringLiteral("가로선을 지정한 갯수만큼 그려줍니다.")),
        hint("btnVLines", QStringLiteral("세로선"), QStringLiteral("세로선을 지정한 갯수만큼 그려줍니다.")),
        hint("btnRotate", QStringLiteral("회전"), QStringLiteral("선택한 오브젝트를 회전시킵니다.")),
        hint("btnSelectAll", QStringLiteral("전체선택"), QStringLiteral("그려진 모든 오브젝트를 선택합니다.")),
        hint("btnDeselectAll", QStringLiteral("선택해제"), QStringLiteral("선택된 모든 오브젝트를 선택해제 합니다.")),
        hint("btnDelete", QStringLiteral("선택삭제"), QStringLiteral("선택한 모든 오브젝트를 삭제합니다.")),
        hint("btnHide", QStringLiteral("선택감추기"), QStringLiteral("선택한 모든 오브젝트를 숨기거나 보이게 합니다.")),
        hint("btnCopyObjects", QStringLiteral("복사"), QStringLiteral("선택한 오브젝트들을 복사합니다.")),
        hint("btnPasteObjects", QStringLiteral("붙여넣기"), QStringLiteral("복사했던 오브젝트들을 붙여넣습니다.")),
        hint("edtLineText", QStringLiteral("설명선 내용"), QStringLiteral("설명선에 나타날 내용을 변경합니다.")),
        hint("colorLine", QStringLiteral("선색상"), QStringLiteral("선의 색상을 변경합니다.")),
        hint("cbbPenStyle", QStringLiteral("선스타일"), QStringLiteral("선의 스타일을 지정합니다.")),
        hint("colorBrush", QStringLiteral("면색상"), QStringLiteral("면의 색상을 변경합니다.")),
        hint("cbbBrushStyle", QStringLiteral("면스타일"), QStringLiteral("면의 스타일을 지정합니다.")),
        hint("cbbStartShape", QStringLiteral("선시작모양"), QStringLiteral("선의 시작모양을 지정합니다.")),
        hint("cbbEndShape", QStringLiteral("선끝모양"), QStringLiteral("선의 끝모양을 지정합니다.")),
        hint("trkTransfer", QStringLiteral("투명도"), QStringLiteral("선택한 오브젝트의 투명도를 지정합니다.")),
        hint("edtMScale", QStringLiteral("길이Scale"), QStringLiteral("상대길이와 스케일을 조절하여 길이를 맞춥니다.")),
        hint("ud1", QStringLiteral("길이Scale"), QStringLiteral("상대길이와 스케일을 조절하여 길이를 맞춥니다.")),
        hint("btnFont", QStringLiteral("폰트속성"), QStringLiteral("폰트, 색, 크기 등을 변경합니다.")),
        hint("cbbTextAlign", QStringLiteral("문자정렬"), QStringLiteral("문자으의 정렬을 지정합니다.")),
        hint("chkTextStretch", QStringLiteral("글자크기 자동맞춤"),
             QStringLiteral("체크되어 있으면 마우스로 크기를 변경할 수 있습니다.")),
        hint("edtLineThick", QStringLiteral("선두께"), QStringLiteral("선의 두께를 지정합니다.")),
        hint("udLineThick", QStringLiteral("선두께"), QStringLiteral("선의 두께를 지정합니다.")),
        hint("btnSelRect", QStringLiteral("사각선택"), QStringLiteral("사각형 모양으로 선택을 합니다.")),
        hint("btnSelEllipse", QStringLiteral("원형선택"), QStringLiteral("원형 모양으로 선택을 합니다.")),
        hint("btnSelPoly", QStringLiteral("자유선택"), QStringLiteral("자유선 모양으로 선택을 합니다.")),
        hint("btnSelMagic", QStringLiteral("매직선택"), QStringLiteral("주변의 같은 색들을 선택을 합니다.")),
        hint("btnCrop", QStringLiteral("선택크롭"), QStringLiteral("선택영역을 크롭합니다.")),
        hint("btnPaste", QStringLiteral("선택복사"), QStringLiteral("선택한 영역을 복사하여 붙여넣습니다.")),
        hint("btnBlur", QStringLiteral("선택블러"), QStringLiteral("선택한 영역을 블러처리를 합니다.")),
        hint("btnImageEffects", QStringLiteral("편집/효과"),
             QStringLiteral("이미지의 선택영역 또는 전체영역에 편집, 필터, 효과를 적용합니다.")),
        hint("btnFlipH", QStringLiteral("좌우회전"), QStringLiteral("이미지를 좌/우로 회전합니다.")),
        hint("btnFlipV", QStringLiteral("상하회전"), QStringLiteral("이미지를 상/하로 회전합니다.")),
        hint("btnMagnify", QStringLiteral("돋보기"), QStringLiteral("이미지의 선택영역을 확대하여 봅니다.")),
        hint("edtMagnify", QStringLiteral("돋보기확대"), QStringLiteral("돋보기의 확대비율을 변경합니다.")),
        hint("udMagnify", QStringLiteral("돋보기확대"), QStringLiteral("돋보기의 확대비율을 변경합니다.")),
        hint("cbbAngle", QStringLiteral("이미지 회전"), QStringLiteral("이미지를 지정한 각도로 회전합니다.")),
        hint("btnUndo", QStringLiteral("UnDo"), QStringLiteral("이전 편집명령을 취소합니다.")),
        hint("btnRedo", QStringLiteral("ReDo"), QStringLiteral("UnDo명령으로 취소 했던 것을 다시 적용합니다.")),
        hint("btnExportImage", QStringLiteral("이미지저장"), QStringLiteral("이미지를 외부파일로 저장합니다.")),
        hint("chkStaticFit", QString(), QStringLiteral("이미지의 크기를 화면의 크기로 맞추어 줍니다.")),
        sameHint("btnPrint", QStringLiteral("Display a preview of this image for printing")),
        sameHint("btnAddImage", QStringLiteral("아이콘 추가")),
        sameHint("btnDelImage", QStringLiteral("아이콘 삭제")),
    };
    return hints;
}

void applyControlHints(QWidget *root)
{
    for (const ControlHint &h : controlHints()) {
        // findChild searches recursively, so controls nested in layouts or pages are found. When
        // several widgets share a name, only the first one found gets the hint. Names are
        // converted from Latin-1, so the listed object names must be plain ASCII to match.
        if (auto *w = root->findChild<QWidget *>(QString::fromLatin1(h.control))) {
            w->setToolTip(h.tooltip);
            w->setStatusTip(h.help);
        }
    }
}

} // namespace kinetrix::imaging::editor
