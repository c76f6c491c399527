#include "Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QPixmapCache>

namespace Pictures
{

QString path(int resourceId)
{
    return QStringLiteral(":/pictures/%1.png").arg(resourceId);
}

// Every picture is one of the program's own PNGs, so it is read as PNG with
// format detection off: a reader allowed to detect the format, even one told
// the format, first loads every image plugin Qt finds to ask each whether it
// reads the file, on the first picture of every start. Each is read once and
// then taken from the pixmap cache, as a pixmap loaded by name would be.
// An id with no picture is no picture, quietly: a reader told the format
// would ask the PNG reader to look into a file it never opened, and that
// warns twice on every control that shows none.
QPixmap load(int resourceId)
{
    const QString file = path(resourceId);
    QPixmap picture;
    if (QPixmapCache::find(file, &picture))
        return picture;
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return picture;
    QImageReader reader(&device, "png");
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    if (!picture.isNull())
        QPixmapCache::insert(file, picture);
    return picture;
}

} // namespace Pictures
