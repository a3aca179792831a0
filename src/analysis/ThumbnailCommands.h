#pragma once

#include "DialogRunner.h"

class PostureMemberColumn;
class QWidget;
class TdmDBCommon;
class ThumbnailStrip;

// The thumbnail commands the posture and comparison windows share.

// Ctrl+Del: after "자료삭제" is confirmed, deletes the selected picture and recounts its
// shooting in one transaction, then re-reads the shootings and refills the strip. True when
// a picture was deleted.
bool deleteSelectedThumbnail(TdmDBCommon &dm, PostureMemberColumn &column);
// Ctrl+S: the selected picture's stored JPEG bytes to a file the user names.
void saveSelectedThumbnail(TdmDBCommon &dm, const ThumbnailStrip &strip);
// "창열기": the strip's pictures in the member picture window; the chosen index, or -1.
int choosePictureInWindow(QWidget *parent, TdmDBCommon &dm, const ThumbnailStrip &strip, const DialogRunner &run);
