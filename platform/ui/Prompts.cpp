/*
 * Picks which Prompts implementation serves the program and fills in the defaults a box needs.
 * instance() returns the installed prompts, or a QtPrompts built on first use when none is
 * installed. show() packs its arguments into a Message with the caption already resolved and hands
 * it to message(). enterAnswer settles which button Enter presses, and translateFileFilter
 * rewrites the pages' pipe-separated filters as Qt name filters.
 */
#include "Prompts.h"

#include "QtPrompts.h"

#include <QCoreApplication>
#include <QStringList>

namespace
{
Prompts* g_installed = nullptr;
QString g_defaultCaption;

Prompts& qtPrompts()
{
    static QtPrompts prompts;
    return prompts;
}
}

Prompts& Prompts::instance()
{
    // install(nullptr) clears this pointer, so calls go back to the Qt dialogs.
    return g_installed ? *g_installed : qtPrompts();
}

void Prompts::install(Prompts* prompts)
{
    g_installed = prompts;
}

void Prompts::setDefaultCaption(const QString& caption)
{
    g_defaultCaption = caption;
}

QString Prompts::defaultCaption()
{
    // Setting an empty caption falls back to the application name, the same as never setting one.
    return g_defaultCaption.isEmpty() ? QCoreApplication::applicationName() : g_defaultCaption;
}

QString Prompts::captionOf(const Message& message)
{
    // value_or only replaces an absent caption, so an explicitly empty one stays empty.
    return message.caption.value_or(defaultCaption());
}

int Prompts::show(const QString& text, const std::optional<QString>& caption, Buttons buttons, Icon icon,
    QWidget* owner, std::optional<Answer> defaultAnswer)
{
    return instance().message(
        Message { text, caption.value_or(defaultCaption()), buttons, icon, owner, defaultAnswer });
}

Prompts::Answer Prompts::enterAnswer(const Message& message)
{
    // A default the box has no button for cannot be pressed: the first one is.
    const auto offers = [&message](Answer answer) {
        switch (message.buttons) {
        case Buttons::Ok:
            return answer == IdOk;
        case Buttons::OkCancel:
            return answer == IdOk || answer == IdCancel;
        case Buttons::YesNo:
            return answer == IdYes || answer == IdNo;
        case Buttons::YesNoCancel:
            return answer == IdYes || answer == IdNo || answer == IdCancel;
        }
        return false;
    };
    if (message.defaultAnswer && offers(*message.defaultAnswer))
        return *message.defaultAnswer;
    // Example: YesNo with a default of IdCancel offers no Cancel, so Enter gives IdYes.
    return message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel ? IdYes : IdOk;
}

QString translateFileFilter(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    // Trailing empties are dropped: "(*.pst)|*.pst|" splits into three parts and keeps the first
    // two.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList filters;
    // Parts are read as label and pattern pairs: "Text|*.txt" gives "Text (*.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& label = parts[i];
        const QString& pattern = parts[i + 1];
        // A label that already shows its pattern in brackets needs nothing more.
        if (label.contains(QLatin1Char('(')))
            filters << label;
        else
            filters << QStringLiteral("%1 (%2)").arg(label, pattern);
    }
    // A last label with no pattern is kept as it stands.
    if (parts.size() % 2 == 1)
        filters << parts.last();
    return filters.join(QStringLiteral(";;"));
}
