#include "Pictures.h"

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
QPixmap load(int resourceId)
{
    const QString file = path(resourceId);
    QPixmap picture;
    if (QPixmapCache::find(file, &picture))
        return picture;
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    if (!picture.isNull())
        QPixmapCache::insert(file, picture);
    return picture;
}

} // namespace Pictures
