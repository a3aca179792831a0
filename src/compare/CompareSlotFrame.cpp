/*
 * A slot frame owns its picture view and keeps the shown picture's ID (m_hint) and date.
 * showPicture and reset keep the caption in step with that state. isEmpty judges by the ID alone,
 * so a picture shown with an empty ID counts as an empty slot.
 */
#include "CompareSlotFrame.h"

#include "CompareSlotView.h"

#include <QVBoxLayout>

using kinetrix::imaging::Picture;

CompareSlotFrame::CompareSlotFrame(int tag, const QString &objectName, QWidget *parent)
    : QGroupBox(parent), m_tag(tag), m_view(new CompareSlotView(this))
{
    setObjectName(objectName);
    m_view->setObjectName(QStringLiteral("ImageEnVect%1").arg(tag));
    m_view->setProperty("tag", tag);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_view);
    setTitle(idleCaption());
}

QString CompareSlotFrame::idleCaption() const { return QStringLiteral("비교화면%1").arg(m_tag); }

bool CompareSlotFrame::isEmpty() const { return m_hint.isEmpty(); }

void CompareSlotFrame::clearView()
{
    // Both the image and the drawing objects are cleared, and layerChanged is called only after
    // both.
    m_view->clearImage();
    m_view->drawing().clear();
    m_view->layerChanged();
}

void CompareSlotFrame::showPicture(const Picture &picture, const QByteArray &drawing, const QString &imageId,
                                   const QString &date)
{
    // Clearing first drops the previous picture's drawing, so a picture without a drawing never
    // shows the last one's.
    clearView();
    // The stored fit mode is applied before setPicture, so the new picture is laid out in the mode
    // the user chose.
    m_view->setFitToView(m_autoFit);
    m_hint = imageId;
    m_date = date;
    m_view->setPicture(picture);
    if (!drawing.isEmpty())
        m_view->loadDrawing(drawing);
    m_view->viewport()->update();
    setTitle(idleCaption() + QStringLiteral(" - ") + date);
}

void CompareSlotFrame::reset()
{
    clearView();
    m_hint.clear();
    m_date.clear();
    setTitle(idleCaption());
}

void CompareSlotFrame::setAutoFit(bool fit)
{
    // Kept in m_autoFit so that later showPicture calls keep this mode.
    m_autoFit = fit;
    m_view->setFitToView(fit);
    m_view->viewport()->update();
}
