/*
 * Shows the real Qt dialogs behind Prompts. A message maps its Buttons and Icon onto a modal
 * QMessageBox, then maps the button pressed back to an Answer. File choices go through a modal
 * QFileDialog whose filter is translated from the pages' pipe form. Help URLs go to the desktop's
 * handler, and printer choice uses QPrintDialog on the caller's printer. Each dialog is a stack
 * object parented to the given owner and run with exec(), so every call blocks until the user
 * closes it.
 */
#include "QtPrompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace
{
QMessageBox::StandardButtons standardButtons(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompts::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompts::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompts::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // This line is reached only for a value outside the enum, which falls back to a plain OK box.
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::None:
        return QMessageBox::NoIcon;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonOf(Prompts::Answer answer)
{
    switch (answer) {
    case Prompts::IdOk:
        return QMessageBox::Ok;
    case Prompts::IdYes:
        return QMessageBox::Yes;
    case Prompts::IdNo:
        return QMessageBox::No;
    case Prompts::IdCancel:
        return QMessageBox::Cancel;
    }
    // NoButton comes only from a value outside the enum; enterAnswer always yields an offered
    // answer.
    return QMessageBox::NoButton;
}

int answerOf(int clicked)
{
    // exec() returns the StandardButton pressed; any result other than Ok, Yes or No is reported
    // as IdCancel.
    switch (clicked) {
    case QMessageBox::Ok:
        return Prompts::IdOk;
    case QMessageBox::Yes:
        return Prompts::IdYes;
    case QMessageBox::No:
        return Prompts::IdNo;
    default:
        return Prompts::IdCancel;
    }
}
}

int QtPrompts::message(const Message& message)
{
    const QString caption = captionOf(message);
    QMessageBox box(messageIcon(message.icon), caption, message.text, standardButtons(message.buttons), message.owner);
    // Qt puts the application name on an empty title; a space keeps it empty.
    if (caption.isEmpty())
        box.setWindowTitle(QStringLiteral(" "));
    // The button Enter presses, named on every box rather than left to Qt.
    box.setDefaultButton(buttonOf(enterAnswer(message)));
    return answerOf(box.exec());
}

std::optional<QString> QtPrompts::file(const FileDialog& dialog)
{
    // No start directory is given, so Qt picks its own.
    QFileDialog box(dialog.owner, dialog.title, QString(), translateFileFilter(dialog.filter));
    box.setAcceptMode(dialog.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; an open accepts only an existing one.
    box.setFileMode(dialog.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setDefaultSuffix(dialog.defaultExt);
    // The option is the inverse of the flag: confirmOverwrite true leaves Qt's overwrite question
    // on.
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.confirmOverwrite);
    if (!dialog.initialName.isEmpty())
        box.selectFile(dialog.initialName);
    // Cancelling, or accepting with nothing selected, both give no path.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return box.selectedFiles().first();
}

void QtPrompts::openHelp(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

bool QtPrompts::choosePrinter(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    // On acceptance the dialog has already written the user's settings into `printer`.
    return dialog.exec() == QDialog::Accepted;
}
