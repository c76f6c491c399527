/*
 * Wraps one ReportItem of a loaded report so that automation calls can change it in place. Each
 * setter first checks that the call fits the item's kind, then writes text, a picture or print
 * attributes straight into the referenced item. A picture is first asked of WrittenPictures, which
 * hands back an image just written to that exact file. Only when it has none is the file decoded.
 */
#include "ReportField.h"

#include "PictureMemory.h"
#include "WrittenPictures.h"
#include "automation/ComError.h"

#include <QImageReader>

ReportField::ReportField(ReportItem& item, QObject* parent)
    : QObject(parent)
    , m_item(item)
{
}

void ReportField::SetText(const QString& text)
{
    if (m_item.kind == ReportItemKind::Picture)
        throw ComError(ComError::InvalidArgument, QStringLiteral("Field \"%1\" holds a picture").arg(m_item.key));
    m_item.text = text;
}

void ReportField::SetPicture(const QVariant& path)
{
    if (m_item.kind != ReportItemKind::Picture)
        throw ComError(ComError::InvalidArgument, QStringLiteral("Field \"%1\" holds no picture").arg(m_item.key));
    if (path.typeId() != QMetaType::QString)
        throw ComError(ComError::InvalidArgument, QStringLiteral("A picture is given by its path"));
    const QString file = path.toString();
    PictureMemory::keepForReuse();
    if (QImage written = WrittenPictures::take(file); !written.isNull()) {
        m_item.picture = std::move(written);
        return;
    }
    QImageReader reader(file);
    QImage image = reader.read();
    // A null image means the read failed: the reader's error string says why, and the item keeps
    // the picture it had.
    if (image.isNull())
        throw ComError(
            ComError::Failure, QStringLiteral("Cannot read the picture %1: %2").arg(file, reader.errorString()));
    m_item.picture = std::move(image);
}

void ReportField::SetFieldAttribute(int attribute)
{
    if (attribute != SingleLineClipped && attribute != CentredOnWhite)
        throw ComError(ComError::InvalidArgument, QStringLiteral("Unknown field attribute %1").arg(attribute));
    // Both accepted attributes make the field one line; only CentredOnWhite also centres it and
    // gives it the opaque white ground.
    m_item.singleLine = true;
    if (attribute == CentredOnWhite) {
        m_item.align = ReportAlign::Center;
        m_item.opaque = true;
    }
}

#include "moc_ReportField.cpp"
