#include "core/CompareNames.h"

#include "core/DeviceTag.h"
#include "core/ResultFile.h"

namespace
{

QString modelName(uint8_t model)
{
    return model == 6 ? QStringLiteral("K40") : QStringLiteral("K90");
}

QString printedTag(const QString& tag)
{
    return tag.isEmpty() ? ResultFileText::NoTag : tag;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

} // namespace

QString ReportNameTag(const QString& text)
{
    QString piece;
    for (const QChar c : TrimmedTag(text)) {
        if (c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[')
            || c == QLatin1Char(']'))
            piece.append(QLatin1Char('-'));
        else if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            piece.append(QLatin1Char('_'));
        else
            piece.append(c);
    }
    return piece;
}

QString WithoutLeadingSeparators(QString name)
{
    while (!name.isEmpty() && isSeparator(name.front()))
        name.remove(0, 1);
    return name;
}

CompareNames NameCompare(const ComparedFile& file1, const std::optional<ComparedFile>& file2)
{
    // A file that does not say its model names none: not the model the page
    // is shown for, nor the other file's. The report then names no model in
    // its running head, and a file that says its own carries it beside its tag.
    const bool modelUnknown = file1.model == 0 || (file2 && file2->model == 0);
    const bool twoModels = file2 && !modelUnknown && file1.model != file2->model;
    // A file that keeps no tag is a file without a tag; "NO TAG" is only how
    // one is shown, and a device may be tagged so.
    const QString tag1 = TrimmedTag(file1.tag);
    const QString tag2 = file2 ? TrimmedTag(file2->tag) : QString();

    CompareNames names;
    const bool modelsBesideTags = twoModels || (file2 && modelUnknown);
    const auto withModel = [modelsBesideTags](const QString& text, uint8_t model) {
        return modelsBesideTags && model != 0 ? text + QStringLiteral(" (") + modelName(model) + QLatin1Char(')')
                                              : text;
    };
    names.tag1 = withModel(printedTag(tag1), file1.model);
    if (file2)
        names.tag2 = withModel(printedTag(tag2), file2->model);

    const QString head = QStringLiteral("Strokewise  \u00B7  ");
    if (modelUnknown)
        names.runningHead = CompareNames::NoModelRunningHead;
    else if (twoModels)
        names.runningHead = head + modelName(file1.model) + QStringLiteral(" and ") + modelName(file2->model)
            + QStringLiteral(" positioners");
    else
        names.runningHead = head + modelName(file1.model) + QStringLiteral(" positioner");

    const auto piece = [twoModels](const QString& tag, uint8_t model) {
        const QString named = ReportNameTag(printedTag(tag));
        return twoModels ? named + QLatin1Char('-') + modelName(model) : named;
    };
    QString pdf = piece(tag1, file1.model);
    if (file2 && (twoModels || tag2 != tag1))
        pdf += QLatin1Char('_') + piece(tag2, file2->model);
    pdf = WithoutLeadingSeparators(pdf);
    names.pdfTag = pdf.isEmpty() ? ReportNameTag(ResultFileText::NoTag) : pdf;
    return names;
}
