#include "WrittenPictures.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace
{

// What tells the file written from any other at that path: a file put in its
// place is another inode, a change since has another time or size.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};

    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

bool stampOf(const QString& path, FileStamp& stamp)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp = { info.st_dev, info.st_ino, info.st_size, info.st_mtim };
    return true;
}

struct Held {
    QString path;
    FileStamp stamp;
    QImage image;
};

// A picture written and never put in a report (a plot saved by itself) is
// not held for long: a report writes its few pictures and reads them at once.
constexpr size_t MostHeld = 8;

std::mutex g_lock;
std::deque<Held> g_held;

bool keepsEveryPixel(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("png");
}

} // namespace

void WrittenPictures::written(const QString& path, const QImage& image)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    std::lock_guard lock(g_lock);
    std::erase_if(g_held, [&](const Held& held) { return held.path == file; });
    FileStamp stamp;
    if (image.isNull() || !keepsEveryPixel(file) || !stampOf(file, stamp))
        return;
    g_held.push_back({ file, stamp, image });
    if (g_held.size() > MostHeld)
        g_held.pop_front();
}

QImage WrittenPictures::take(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    std::lock_guard lock(g_lock);
    const auto found = std::find_if(g_held.begin(), g_held.end(), [&](const Held& held) { return held.path == file; });
    if (found == g_held.end())
        return QImage();
    Held held = std::move(*found);
    g_held.erase(found);
    FileStamp now;
    if (!stampOf(file, now) || !(now == held.stamp))
        return QImage();
    return held.image;
}
