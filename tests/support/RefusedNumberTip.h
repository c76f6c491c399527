#pragma once

#include <QRegularExpression>
#include <QString>

// What a field says of a text it refuses: a text that is no plain decimal
// number (a sign, digits with at most one point, an exponent) that it is not
// one and how a number is written; a number it does not take, its range tip.
inline QString refusedTip(const char* text, const QString& rangeTip)
{
    const QString how = QStringLiteral("Write numbers with a point as the decimal mark, for example 2.5.");
    const QString typed = QString::fromLatin1(text).trimmed();
    if (typed.isEmpty())
        return QStringLiteral("No number is entered. ") + how;
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!number.match(typed).hasMatch())
        return QStringLiteral("\u201C%1\u201D is not a number. ").arg(typed) + how;
    return rangeTip;
}
inline QString refusedTip(const char* text, const char* rangeTip)
{
    return refusedTip(text, QString::fromLatin1(rangeTip));
}
// What a log line says of a text a field refuses: the same as refusedTip for
// a text that is no number; for a number, that it is not one of what the
// field takes ("values between 0 and 150 in steps of 0.01").
inline QString refusedBecause(const char* text, const char* takes)
{
    const QString notANumber = refusedTip(text, QString());
    if (!notANumber.isEmpty())
        return notANumber;
    return QStringLiteral("\"%1\" is not one of the %2").arg(QLatin1String(text), QLatin1String(takes));
}
