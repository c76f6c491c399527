#include "PlotSaveFile.h"

#include "automation/FileError.h"

#include <QSaveFile>

namespace PlotSaveFile
{

namespace
{

// Flushes what the file still buffers. A write the system cuts short (a disk
// that fills up midway) fails without the system's reason, so what is left is
// written again until the system refuses it outright, with its reason.
bool flushWhole(QSaveFile& file)
{
    for (;;) {
        const qint64 left = file.bytesToWrite();
        if (file.flush())
            return true;
        if (file.bytesToWrite() >= left)
            return false;
    }
}

// Hands every write whole to the file: a write the system cuts short is
// carried on, so that it ends either written or refused with the reason.
class WholeWrites : public QIODevice
{
public:
    explicit WholeWrites(QSaveFile& file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const qint64 written = m_file.write(data + done, size - done);
            if (written <= 0)
                return -1;
            done += written;
        }
        return size;
    }

private:
    QSaveFile& m_file;
};

// Why the file could not be written, in the system's words.
QString systemReason(QSaveFile& file)
{
    flushWhole(file);
    return file.errorString();
}

} // namespace

void write(const QString& path, const std::function<void(QIODevice&)>& writeContent)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError::notWritten(path, file.errorString());
    try {
        WholeWrites whole(file);
        writeContent(whole);
    } catch (...) {
        // A content writer that stopped because the file refused a write
        // knows only that it did; the file knows why.
        if (file.error() == QFileDevice::NoError)
            throw;
        throw FileError::notWritten(path, systemReason(file));
    }
    // QSaveFile::commit() reports success after a short write (a disk that
    // filled up midway), so check the error state ourselves before the rename.
    if (!flushWhole(file) || file.error() != QFileDevice::NoError) {
        const QString why = systemReason(file);
        file.cancelWriting();
        throw FileError::notWritten(path, why);
    }
    if (!file.commit())
        throw FileError::notWritten(path, file.errorString());
}

} // namespace PlotSaveFile
