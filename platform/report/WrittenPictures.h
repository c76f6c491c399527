#pragma once

#include <QImage>
#include <QString>

// A report takes its pictures of plots as files and then reads each back into
// its field, megabytes a picture. What was just written is handed over as it
// stands in memory instead of being decoded again, as long as the file is the
// very one written: same file, size and time, in a format that keeps every
// pixel. Anything else (another file put in its place, a file changed since,
// a lossy format) is read from the file as before.
namespace WrittenPictures
{
// `image` was written at `path` as a whole file, just now.
void written(const QString& path, const QImage& image);
// What `written` handed over for the file at `path` still as written, once;
// a null image otherwise.
QImage take(const QString& path);
}
