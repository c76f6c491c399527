#include "KitPage.h"

#include "AppLog.h"
#include "CommandDispatch.h"
#include "DeviceData.h"
#include "PageControls.h"

#include "ui/Prompts.h"
#include "ui/TimerService.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QShowEvent>

const QString KitPage::MovementQuestion
    = QStringLiteral("The following procedure will cause closure member movement. Do you wish to continue?");

KitPage::KitPage(PageContext& context, const QString& className, int templateId, QWidget* parent)
    : FormPage(className, templateId, parent)
    , m_context(context)
{
}

void KitPage::every(int id, int ms, const char* handler, std::function<void()> body, int firstMs, OnStop onStop)
{
    arm(id, firstMs >= 0 ? firstMs : ms, { handler, std::move(body), ms, Kind::Every, onStop });
}

void KitPage::once(int id, int ms, const char* handler, std::function<void()> body, OnStop onStop)
{
    arm(id, ms, { handler, std::move(body), ms, Kind::Once, onStop });
}

void KitPage::repeat(int id, int ms, const char* handler, std::function<void()> body)
{
    arm(id, ms, { handler, std::move(body), ms, Kind::Repeat, OnStop::Kill });
}

void KitPage::arm(int id, int firstMs, KitTimer timer)
{
    timer.generation = ++m_generation;
    m_timers[id] = std::move(timer);
    TimerService::instance().arm(this, id, firstMs, [this, id] { fire(id); });
}

void KitPage::fire(int id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    // A copy: the body may stop this timer, or arm it again with another body.
    const KitTimer timer = found->second;
    if (timer.kind == Kind::Repeat) {
        guard(timer.handler, timer.body);
        return;
    }
    FormPage::killTimer(id);
    noteStepChangeAfter([this, &timer] { guard(timer.handler, timer.body); });
    const auto now = m_timers.find(id);
    const bool untouched = now != m_timers.end() && now->second.generation == timer.generation;
    if (!untouched)
        return; // stopped or armed anew by the body: that stands
    if (timer.kind == Kind::Every)
        TimerService::instance().arm(this, id, timer.ms, [this, id] { fire(id); });
    else
        m_timers.erase(now);
}

void KitPage::killTimer(int id)
{
    m_timers.erase(id);
    FormPage::killTimer(id);
}

void KitPage::StopTimers()
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->second.onStop == OnStop::Kill) {
            FormPage::killTimer(it->first);
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

bool KitPage::read(HartCommand command)
{
    Q_ASSERT(HartCommandTable::IsReadCommand(static_cast<int>(command)));
    return m_context.dispatch().DispatchRead(command);
}

bool KitPage::write(HartCommand command)
{
    Q_ASSERT(!HartCommandTable::IsReadCommand(static_cast<int>(command)));
    return m_context.dispatch().DispatchWrite(command);
}

DeviceData& KitPage::data() const
{
    return m_context.deviceData();
}

std::optional<QString> KitPage::readTag(const char* handler)
{
    if (const auto& identity = readWords(HartCommand::ReadTagDescriptorDate, &DeviceData::Identity))
        return identity->Tag;
    m_context.log().WriteLog(className() + QLatin1Char(' ') + QString::fromLatin1(handler)
        + QStringLiteral(": the device's tag was not read, no tag is named"));
    return std::nullopt;
}

void KitPage::buildPage(const PageTemplate& pageTemplate)
{
    buildTemplate(pageTemplate.widthDu, pageTemplate.heightDu, pageTemplate.controls);
    PageControls::fitLabels(this);
}

const QString KitPage::NoResultToSave
    = QStringLiteral("There is no result to save. Run the test or load a file first.");
const QString KitPage::NoResultToPrint
    = QStringLiteral("There is no result to print. Run the test or load a file first.");

bool KitPage::hasResultFor(ResultUse use, bool resultShown, const char* handler)
{
    if (resultShown)
        return true;
    const bool save = use == ResultUse::Save;
    m_context.log().WriteLog(className() + QLatin1Char(' ') + QString::fromLatin1(handler)
        + (save ? QStringLiteral(": no result to save") : QStringLiteral(": no result to print")));
    Prompts::show(save ? NoResultToSave : NoResultToPrint, m_context.MessageCaption(), Prompts::Buttons::Ok,
        Prompts::Icon::Information, this);
    return false;
}

bool KitPage::typingIn(const std::vector<int>& fieldIds) const
{
    // Typed text, even erased again, marks the field modified until the page
    // sets its text; focus alone is not typing (a page shown puts the focus
    // on its first field). An edit of a group shown as none holds text only
    // as typed; the field inside a spin may still show the spin's value, so
    // there only typing counts.
    for (int id : fieldIds) {
        const QWidget* field = control(id);
        if (!field)
            continue;
        if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
            if (edit->isModified() || !edit->text().isEmpty())
                return true;
        }
        for (const QLineEdit* inner : field->findChildren<const QLineEdit*>()) {
            if (inner->isModified())
                return true;
        }
    }
    return false;
}

bool KitPage::userAllowsMovement(const QString& caption)
{
    // No is the default: Enter alone, or one pressed by mistake, never moves the valve.
    return Prompts::show(
               MovementQuestion, caption, Prompts::Buttons::YesNo, Prompts::Icon::Question, this, Prompts::IdNo)
        == Prompts::IdYes;
}

void KitPage::onClicked(int id, const char* handler, std::function<void()> body)
{
    FormPage::onClicked(id, handler, [this, body = std::move(body)] { noteStepChangeAfter(body); });
}

void KitPage::noteStepChangeAfter(const std::function<void()>& body)
{
    const quint64 before = m_context.stepChanges();
    body();
    // Input waits while a handler runs (a device exchange serves only the
    // window's painting), so the double-click interval counts from here.
    if (m_context.stepChanges() != before)
        m_context.noteStepChange();
}

void KitPage::showEvent(QShowEvent* event)
{
    FormPage::showEvent(event);
    // A window restored from the task bar shows the step the user already saw.
    if (!event->spontaneous())
        m_context.noteStepChange();
    // Every button, those created after the template too; installing again
    // keeps one filter.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

bool KitPage::eventFilter(QObject* watched, QEvent* event)
{
    // Both the press and Qt's double-click event would push the button
    // down; eaten, the release that follows clicks nothing.
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        && qobject_cast<QAbstractButton*>(watched) && m_context.pressTooSoonAfterStepChange())
        return true;
    return FormPage::eventFilter(watched, event);
}

#include "moc_KitPage.cpp"
