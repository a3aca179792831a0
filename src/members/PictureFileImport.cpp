/*
 * Decodes the file through the imaging library. On failure the user gets a warning built from the
 * error and the path, and an empty QImage is returned.
 */
#include "PictureFileImport.h"

#include "Prompt.h"
#include "imaging/Picture.h"

QImage importPictureFile(const QString &path, int maxSide)
{
    using namespace kinetrix::imaging;
    PictureError error = PictureError::None;
    const auto picture = readImageFile(path, &error, maxSide);
    if (!picture) {
        Prompt::instance().message(pictureErrorMessage(error, path), Prompt::Icon::Warning);
        return {};
    }
    return picture->image;
}
