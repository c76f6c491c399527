/*
 * Paints a laid-out report page by page onto a paged device, scaling the painter so that one unit
 * is a twip whatever the device's resolution. Each item is drawn by its kind. Texts and fields are
 * drawn as text clipped to their rectangle, some over a framed white ground. Pictures are scaled
 * to fit and centred, and lines and boxes are drawn in black at the item's line width. drawnFont
 * shrinks an opaque one-line text that overflows, and textFont and textFlags are exposed for
 * measuring a text against its field.
 */
#include "ReportPainter.h"

#include "automation/ComError.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace
{

constexpr double TwipsPerInch = 1440.0;
// The white ground of an opaque text: how far it reaches past the letters
// and how wide its frame is, in twips.
constexpr double OpaquePad = 80.0;
constexpr double OpaqueFrame = 10.0;
// Six points, in twips.
constexpr int SmallestNotePixels = 120;

} // namespace

QFont ReportPainter::textFont(const ReportFont& font)
{
    QFont qfont(font.family);
    // The painter works in twips, so the size goes in twips too (20 to the point).
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * 20.0))));
    qfont.setBold(font.bold);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

int ReportPainter::textFlags(const ReportPageItem& item)
{
    int flags = item.align == ReportAlign::Center ? Qt::AlignHCenter
        : item.align == ReportAlign::Right        ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    // A single line is centred vertically in the field; several lines wrap and start from the top.
    if (item.singleLine)
        flags |= Qt::TextSingleLine | Qt::AlignVCenter;
    else
        flags |= Qt::TextWordWrap | Qt::AlignTop;
    return flags;
}

QFont ReportPainter::drawnFont(const ReportPageItem& item)
{
    QFont font = textFont(item.font);
    if (!item.opaque || !item.singleLine || item.text.isEmpty())
        return font;
    // room is the field width less the ground's padding on both sides; a field no wider than that
    // padding keeps the full font.
    const double room = item.rect.width() - 2.0 * OpaquePad;
    const double width = QFontMetricsF(font).horizontalAdvance(item.text);
    if (room <= 0.0 || width <= room)
        return font;
    // Below six points a note is no longer read: there it stays, cut.
    const int smallest = std::min(font.pixelSize(), SmallestNotePixels);
    // The size shrinks in proportion: a 200-pixel font with room 1840 and a text 2300 wide becomes
    // 160. It never drops below 120 pixels, and a font already smaller than that is kept and never
    // grown.
    font.setPixelSize(std::max(smallest, static_cast<int>(std::floor(font.pixelSize() * room / width))));
    return font;
}

namespace
{

void paintText(const ReportPageItem& item, QPainter& painter)
{
    if (item.text.isEmpty())
        return;
    painter.setFont(ReportPainter::drawnFont(item));
    if (item.opaque) {
        // The ground reaches a little past the letters, inside the field.
        const QRectF letters = painter.boundingRect(QRectF(item.rect), ReportPainter::textFlags(item), item.text);
        // The ground pads 80 twips sideways and 40 up and down, then is cut to the field so it
        // never spills out of it.
        const QRectF ground
            = letters.adjusted(-OpaquePad, -OpaquePad / 2, OpaquePad, OpaquePad / 2).intersected(QRectF(item.rect));
        painter.setPen(QPen(Qt::black, OpaqueFrame));
        painter.setBrush(Qt::white);
        painter.drawRect(ground);
    }
    painter.setPen(Qt::black);
    // drawText clips to the rectangle: a long text never runs into its neighbours.
    painter.drawText(item.rect, ReportPainter::textFlags(item), item.text);
}

void paintPicture(const ReportPageItem& item, QPainter& painter)
{
    if (item.picture.isNull())
        return;
    // Gives the largest size inside the field with the picture's proportions: 2000x1000 into a
    // 1000x1000 field gives 1000x500, centred with 250 twips blank above and below.
    QSizeF size = QSizeF(item.picture.size()).scaled(QSizeF(item.rect.size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(item.rect).center());
    // image() decompresses a packed picture on each call.
    painter.drawImage(target, item.picture.image());
}

void paintItem(const ReportPageItem& item, QPainter& painter)
{
    switch (item.kind) {
    case ReportItemKind::Text:
    case ReportItemKind::Field:
        paintText(item, painter);
        break;
    case ReportItemKind::Picture:
        paintPicture(item, painter);
        break;
    case ReportItemKind::Line:
        painter.setPen(QPen(Qt::black, item.lineWidth, Qt::SolidLine, Qt::FlatCap));
        // A line runs from the rect's top-left to its bottom-right corner, so the rect's corners
        // carry its direction.
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    case ReportItemKind::Box:
        painter.setPen(QPen(Qt::black, item.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        break;
    }
}

} // namespace

void ReportPainter::paintPage(const ReportPage& page, QPainter& painter)
{
    for (const auto& item : page.items)
        paintItem(item, painter);
}

void ReportPainter::paint(const ReportDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ComError(ComError::Failure, QStringLiteral("Cannot draw the report on its output"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Logical DPI over 1440 turns twips into device units; 600 dpi gives a factor of about 0.4167.
    const double sx = device.logicalDpiX() / TwipsPerInch;
    const double sy = device.logicalDpiY() / TwipsPerInch;
    for (size_t k = 0; k < document.pages.size(); ++k) {
        // The device starts on its first page, so newPage is called only between pages.
        if (k > 0 && !device.newPage()) {
            // The painter is ended before throwing so the device is not left mid-paint.
            painter.end();
            throw ComError(ComError::Failure, QStringLiteral("Cannot start page %1 of the report").arg(k + 1));
        }
        // Reset so the scale is not compounded from one page to the next.
        painter.resetTransform();
        painter.scale(sx, sy);
        paintPage(document.pages[k], painter);
    }
    if (!painter.end())
        throw ComError(ComError::Failure, QStringLiteral("Cannot finish the report"));
}
