/*
 * Stands in for the program's prompts in tests. The answer* and pressEnter calls fill a queue in
 * order. Each prompt the code under test raises is recorded, shown to the test's look if one is
 * set, and answered by taking the front of the queue. A prompt whose kind does not match the front
 * fails the row and gets a refusal without using up the queued answer; openHelp only records.
 */
#include "ScriptedPrompts.h"

#include <gtest/gtest.h>

void ScriptedPrompts::answerMessage(int answer, std::optional<QString> expectedText)
{
    m_queue.push_back({ Kind::Message, answer, std::nullopt, std::move(expectedText), false });
}

void ScriptedPrompts::pressEnter(std::optional<QString> expectedText)
{
    // The stored IdCancel is not used: enter makes message() ask enterAnswer for the box's default
    // button instead.
    m_queue.push_back({ Kind::Message, IdCancel, std::nullopt, std::move(expectedText), true });
}

void ScriptedPrompts::answerFile(std::optional<QString> path, std::optional<QString> expectedTitle)
{
    m_queue.push_back({ Kind::File, IdCancel, std::move(path), std::move(expectedTitle), false });
}

void ScriptedPrompts::answerPrinter(bool accept)
{
    m_queue.push_back({ Kind::Printer, accept ? IdOk : IdCancel, std::nullopt, std::nullopt, false });
}

std::optional<ScriptedPrompts::Expected> ScriptedPrompts::take(Kind kind, const QString& what)
{
    // The mismatched answer stays at the front, so the prompt it was meant for still gets it.
    if (m_queue.empty() || m_queue.front().kind != kind) {
        ADD_FAILURE() << "unexpected prompt: " << what.toStdString();
        return std::nullopt;
    }
    Expected next = m_queue.front();
    m_queue.pop_front();
    // A wrong text fails the row but still consumes and returns the answer, so later prompts stay
    // matched to their own answers.
    if (next.expectedText && *next.expectedText != what)
        ADD_FAILURE() << "prompt \"" << what.toStdString() << "\", expected \"" << next.expectedText->toStdString()
                      << "\"";
    return next;
}

int ScriptedPrompts::message(const Message& message)
{
    m_records.push_back({ Kind::Message, message, {}, {} });
    if (m_lookAtMessage)
        m_lookAtMessage(message);
    const auto next = take(Kind::Message, message.text);
    if (next)
        return next->enter ? enterAnswer(message) : next->answer;
    // With no answer queued, a Yes/No box gets No and any other box gets Cancel.
    return message.buttons == Buttons::YesNo ? IdNo : IdCancel;
}

std::optional<QString> ScriptedPrompts::file(const FileDialog& dialog)
{
    m_records.push_back({ Kind::File, {}, dialog, {} });
    if (m_lookAtFileDialog)
        m_lookAtFileDialog(dialog);
    const auto next = take(Kind::File, dialog.title);
    return next ? next->path : std::nullopt;
}

void ScriptedPrompts::openHelp(const QUrl& url)
{
    m_records.push_back({ Kind::Help, {}, {}, url });
}

bool ScriptedPrompts::choosePrinter(QPrinter&, QWidget*)
{
    m_records.push_back({ Kind::Printer, {}, {}, {} });
    const auto next = take(Kind::Printer, QStringLiteral("printer choice"));
    return next && next->answer == IdOk;
}

std::vector<Prompts::Message> ScriptedPrompts::messages() const
{
    std::vector<Message> result;
    for (const Record& record : m_records)
        if (record.kind == Kind::Message)
            result.push_back(record.message);
    return result;
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages())
        texts << message.text;
    return texts;
}

int ScriptedPrompts::pendingAnswers() const
{
    return static_cast<int>(m_queue.size());
}
