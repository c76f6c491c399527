#include "AtomicFile.h"

#include "automation/ComError.h"
#include "controls/PlotSaveFile.h"

#include <QIODevice>

void AtomicFile::write(const QString& path, const QByteArray& bytes)
{
    // The plot files' writer is the one that gets the system's reason for a
    // write cut short, and leaves no temporary file on any failure.
    PlotSaveFile::write(path, [&bytes](QIODevice& device) {
        if (device.write(bytes) != bytes.size())
            throw ComError(ComError::Failure, QStringLiteral("The file could not be written"));
    });
}
