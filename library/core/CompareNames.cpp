#include "core/CompareNames.h"

#include "core/ResultFile.h"

namespace
{

QString modelName(uint8_t model)
{
    return model == 6 ? QStringLiteral("K40") : QStringLiteral("K90");
}

// A tag as the device holds it: the blanks around it are no part of it. A
// file that keeps none is a file without a tag; "NO TAG" is only how one is
// shown, and a device may be tagged so.
QString ownTag(const QString& tag)
{
    return tag.trimmed();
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
    QString unpadded = text;
    while (unpadded.endsWith(QLatin1Char(' ')))
        unpadded.chop(1);
    QString piece;
    for (const QChar c : unpadded) {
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

CompareNames NameCompare(const ComparedFile& file1, const std::optional<ComparedFile>& file2, uint8_t fallbackModel)
{
    const uint8_t model1 = file1.model != 0 ? file1.model : fallbackModel;
    const uint8_t model2 = file2 && file2->model != 0 ? file2->model : model1;
    // A file that does not say its model is taken as of no other model.
    const bool twoModels = file2 && file1.model != 0 && file2->model != 0 && file1.model != file2->model;
    const QString tag1 = ownTag(file1.tag);
    const QString tag2 = file2 ? ownTag(file2->tag) : QString();

    CompareNames names;
    const auto withModel = [twoModels](const QString& text, uint8_t model) {
        return twoModels ? text + QStringLiteral(" (") + modelName(model) + QLatin1Char(')') : text;
    };
    names.tag1 = withModel(printedTag(tag1), model1);
    if (file2)
        names.tag2 = withModel(printedTag(tag2), model2);

    const QString head = QStringLiteral("Strokewise  \u00B7  ");
    names.runningHead = twoModels
        ? head + modelName(model1) + QStringLiteral(" and ") + modelName(model2) + QStringLiteral(" positioners")
        : head + modelName(model1) + QStringLiteral(" positioner");

    const auto piece = [twoModels](const QString& tag, uint8_t model) {
        const QString named = ReportNameTag(printedTag(tag));
        return twoModels ? named + QLatin1Char('-') + modelName(model) : named;
    };
    QString pdf = piece(tag1, model1);
    if (file2 && (twoModels || tag2 != tag1))
        pdf += QLatin1Char('_') + piece(tag2, model2);
    pdf = WithoutLeadingSeparators(pdf);
    names.pdfTag = pdf.isEmpty() ? ReportNameTag(ResultFileText::NoTag) : pdf;
    return names;
}
