#include "DeviceText.h"

#include <QStringList>

namespace DeviceText
{

bool keeps(QChar c)
{
    const char16_t code = c.unicode();
    // Control characters would be laid as they are, yet no one types them
    // as a name and no field shows them back.
    return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF);
}

QByteArray bytes(const QString& text)
{
    return text.toLatin1();
}

QString held(const QString& text)
{
    return QString::fromLatin1(bytes(text));
}

QString notKept(const QString& text)
{
    QStringList named;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            character += text.at(++i);
        if (character.size() == 1 && keeps(character.front()))
            continue;
        if (!named.contains(character))
            named << character;
    }
    return named.join(QString());
}

} // namespace DeviceText
