#pragma once

#include "DialogRunner.h"

class MemberPictureCache;
class PostureMemberColumn;
class QWidget;
class TdmDBCommon;
class ThumbnailStrip;

// The thumbnail commands the posture and comparison windows share.

// Ctrl+Del: after "자료삭제" is confirmed, deletes the selected picture and has the server
// recount its shooting in one transaction, then re-reads the shootings and refills the
// strip; every window's view lets the picture go. True when a picture was deleted.
bool deleteSelectedThumbnail(TdmDBCommon &dm, PostureMemberColumn &column);
// Ctrl+S: the selected picture's stored JPEG bytes to a file the user names.
void saveSelectedThumbnail(const MemberPictureCache &pictures, const ThumbnailStrip &strip);
// "창열기": the strip's pictures in the member picture window; the chosen index, or -1.
int choosePictureInWindow(QWidget *parent, const MemberPictureCache &pictures, const ThumbnailStrip &strip,
                          const DialogRunner &run);
