// Opens the image editor frame in a window with a status line (for the long help texts):
//   kinetrix-imageeditor [photo.jpg]
// Without a file it shows a demo photograph. "저장" writes the drawing beside the photo
// (photo.jpg.kxdw) and the next start reads it back. The icon library lives beside the
// program, as in the application.
#include "GlobalVar.h"
#include "SyntheticPhoto.h"
#include "imaging/Picture.h"
#include "imaging/editor/TfrmImageEditor2.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kinetrix::imaging::allowLargePictures();
    gsAppFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("자세평가 및 회원관리 - 이미지 편집"));
    auto *frame = new TfrmImageEditor2;
    frame->setObjectName(QStringLiteral("frmImageEditor21"));
    window.setCentralWidget(frame);
    window.setStatusBar(new QStatusBar);
    window.resize(1280, 860);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        const QString photo = args.at(1);
        QFile drawing(photo + QStringLiteral(".kxdw"));
        QFile image(photo);
        if (image.open(QIODevice::ReadOnly) && drawing.open(QIODevice::ReadOnly))
            frame->OpenImageStream(image, drawing);
        else
            frame->OpenImageFile(photo);
        QObject::connect(frame->btnSaveDraw, &QPushButton::clicked, frame, [frame, photo] {
            QFile out(photo + QStringLiteral(".kxdw"));
            QBuffer bytes;
            bytes.open(QIODevice::ReadWrite);
            frame->SaveDrawStream(bytes);
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes.data());
        });
    } else {
        QBuffer demo;
        demo.setData(SyntheticPhoto::jpeg(SyntheticPhoto::make(4000, 3000, 1)));
        demo.open(QIODevice::ReadOnly);
        frame->OpenImageStream(demo);
    }
    window.show();
    return QApplication::exec();
}
