/*
 * Turns a report definition into pages. Every item of the flowing sections (all but the page
 * header and footer) is placed on one continuous vertical flow. The flow is cut into pages whose
 * room is the printable height less the header and footer heights. Each page then receives the
 * header's items, its own flowing items and the footer's items, in that order. Boxes that frame
 * only missing pictures are dropped, and expression texts are evaluated with the one-based page
 * number and the page count.
 */
#include "ReportLayout.h"

#include "PageExpression.h"

#include <algorithm>

namespace
{

// One flowing item with its top in the flow and, once paginated, its zero-based page and its top
// measured from that page's body top.
struct Placed {
    const ReportItem* item;
    // Top in the continuous flow of all flowing sections; 64 bits, because
    // a file may hold any number of sections.
    qint64 flowTop;
    int page = 0;
    int pageTop = 0;
};

int itemTop(const ReportItem& item)
{
    // A line may run upward, so its rect's top can lie below its bottom; the smaller y is where it
    // starts.
    return item.kind == ReportItemKind::Line ? std::min(item.rect.top(), item.rect.bottom()) : item.rect.top();
}

// A box drawn round picture fields that got no picture, with nothing else
// in it, frames nothing: it is not printed.
bool framesNothing(const ReportSectionDefinition& section, const ReportItem& box)
{
    if (box.kind != ReportItemKind::Box)
        return false;
    bool emptyPicture = false;
    for (const ReportItem& item : section.items) {
        // Only items wholly inside the box count; the box itself is skipped.
        if (&item == &box || !box.rect.normalized().contains(item.rect.normalized()))
            continue;
        if (item.kind != ReportItemKind::Picture || !item.picture.isNull())
            return false;
        emptyPicture = true;
    }
    // A box that contains nothing at all gives false and is still printed.
    return emptyPicture;
}

std::vector<Placed> flowingItems(const ReportDefinition& definition)
{
    std::vector<Placed> placed;
    qint64 sectionTop = 0;
    for (const auto& section : definition.sections) {
        if (section.isPageHeader() || section.isPageFooter())
            continue;
        for (const auto& item : section.items)
            if (!framesNothing(section, item))
                placed.push_back({ &item, sectionTop + itemTop(item) });
        // A section takes its declared height, or more when its items reach below it, so the next
        // section never starts over them.
        sectionTop += std::max(section.height, section.contentBottom());
    }
    // Stable, so items at one top keep the definition's order, which is the order they are painted
    // in.
    std::stable_sort(
        placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.flowTop < b.flowTop; });
    return placed;
}

// Assigns pages; returns the page count.
int paginate(std::vector<Placed>& placed, int room)
{
    int page = 0;
    qint64 pageStart = 0;
    for (auto& p : placed) {
        const int height = p.item->bottom() - itemTop(*p.item);
        const qint64 top = p.flowTop - pageStart;
        // An item taller than the whole room still gets a page of its own.
        if (top > 0 && top + height > room) {
            ++page;
            pageStart = p.flowTop;
        }
        p.page = page;
        p.pageTop = static_cast<int>(p.flowTop - pageStart);
    }
    // page is zero-based, so the count is one more; an empty flow still gives one page.
    return page + 1;
}

QString printedText(const ReportItem& item, int page, int pages)
{
    if (item.expression)
        return PageExpression::evaluate(item.text, page, pages).value_or(item.text);
    return item.text;
}

ReportPageItem pageItem(const ReportItem& item, QPoint origin, int page, int pages)
{
    ReportPageItem out;
    out.kind = item.kind;
    out.key = item.key;
    out.rect = item.rect.translated(origin);
    out.text = item.kind == ReportItemKind::Picture ? QString() : printedText(item, page, pages);
    out.font = item.font;
    out.align = item.align;
    out.singleLine = item.singleLine;
    out.opaque = item.opaque;
    out.lineWidth = item.lineWidth;
    out.picture = item.picture;
    return out;
}

void addRepeated(ReportPage& target, const ReportSectionDefinition* section, QPoint origin, int page, int pages)
{
    if (!section)
        return;
    for (const auto& item : section->items)
        if (!framesNothing(*section, item))
            target.items.push_back(pageItem(item, origin, page, pages));
}

} // namespace

ReportDocument ReportLayout::layout(const ReportDefinition& definition)
{
    const QRect printable = definition.page.printable();
    const auto* header = definition.section(QStringLiteral("Page Header"));
    const auto* footer = definition.section(QStringLiteral("Page Footer"));
    // Header and footer are found by these fixed names; an absent one takes no room.
    const int bodyTop = printable.top() + (header ? header->height : 0);
    const int bodyBottom = printable.top() + printable.height() - (footer ? footer->height : 0);

    std::vector<Placed> placed = flowingItems(definition);
    const int pages = paginate(placed, bodyBottom - bodyTop);

    ReportDocument document;
    document.title = definition.name;
    document.pageSize = definition.page.size;
    document.pages.resize(static_cast<size_t>(pages));
    for (int k = 0; k < pages; ++k)
        addRepeated(document.pages[static_cast<size_t>(k)], header, printable.topLeft(), k + 1, pages);
    for (const auto& p : placed) {
        // The origin shifts the item's definition coordinates so that its top lands at bodyTop
        // plus pageTop on its page.
        const QPoint origin(printable.left(), bodyTop + p.pageTop - itemTop(*p.item));
        document.pages[static_cast<size_t>(p.page)].items.push_back(pageItem(*p.item, origin, p.page + 1, pages));
    }
    for (int k = 0; k < pages; ++k)
        addRepeated(document.pages[static_cast<size_t>(k)], footer, QPoint(printable.left(), bodyBottom), k + 1, pages);
    return document;
}
