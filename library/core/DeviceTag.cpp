/*
 * Strips blanks and NULs from both ends of a tag, keeping inner ones, and compares trimmed tags
 * with the not-read marker.
 */
#include "core/DeviceTag.h"

namespace
{

bool padding(QChar c)
{
    return c.isSpace() || c.unicode() == 0;
}

} // namespace

QString TrimmedTag(const QString& tag)
{
    qsizetype begin = 0;
    qsizetype end = tag.size();
    while (begin < end && padding(tag[begin]))
        ++begin;
    while (end > begin && padding(tag[end - 1]))
        --end;
    return tag.mid(begin, end - begin);
}

bool IsTagNotRead(const QString& tag)
{
    return TrimmedTag(tag) == DeviceTagText::NotRead;
}
