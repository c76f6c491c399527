#include "KitPage.h"

#include "AppLog.h"
#include "CommandDispatch.h"
#include "DeviceData.h"
#include "PageControls.h"
#include "ReplyParser.h"

#include "core/DeviceTag.h"
#include "core/ResultFile.h"

#include "ui/Prompts.h"
#include "ui/TimerService.h"
#include "ui/TransactionScope.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>

const QString KitPage::MovementQuestion
    = QStringLiteral("The following procedure will cause closure member movement. Do you wish to continue?");

KitPage* KitPage::s_handling = nullptr;
KitPage* KitPage::s_shown = nullptr;

namespace
{
// How many writes each page kept untold as its outermost handler began.
std::map<const KitPage*, size_t>& untoldAtHandlerStart()
{
    static std::map<const KitPage*, size_t> counts;
    return counts;
}
} // namespace

KitPage::KitPage(PageContext& context, const QString& className, int templateId, QWidget* parent)
    : FormPage(className, templateId, parent)
    , m_context(context)
{
    m_context.dispatch().setWriteWatch(&KitPage::noteWrite);
}

KitPage::~KitPage()
{
    if (s_shown == this)
        s_shown = nullptr;
    if (s_handling == this)
        s_handling = m_outerHandling;
    untoldAtHandlerStart().erase(this);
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
    noteStepChangeAfter([this, id, &timer] {
        bool broughtBack = true;
        guard(timer.handler, [this, id, &broughtBack] { broughtBack = bringBackGroups(id); });
        // Reads that gave way to the user leave the tick's own for the next tick.
        if (broughtBack)
            guard(timer.handler, timer.body);
    });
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

KitPage::ClearWrite KitPage::writeClearOrReset(HartCommand command)
{
    const bool answered = write(command);
    const std::optional<QByteArray>& reply = data().Reply;
    if (answered && reply && ReplyParser::ResponseCodeTakes(*reply))
        return { ClearOutcome::Taken, 0 };
    // A whole reply of the command's own that the link did not take is the
    // device's refusal, with its code; anything less is no answer.
    const bool ownReply = reply && ReplyParser::ReplyIsWhole(*reply)
        && uint8_t(reply->at(0)) == uint8_t(HartCommandTable::HartNumber(static_cast<int>(command)));
    if (!answered && (!ownReply || reply->at(2) == 0))
        return {};
    const uint8_t code = reply && reply->size() > 2 ? uint8_t(reply->at(2)) : 0;
    // Kept as refused, with its code, whether the link took the reply or not.
    const QString name = m_context.dispatch().writeName(static_cast<int>(command));
    if (m_untold.empty() || m_untold.back().write != name)
        m_untold.push_back({ name });
    m_untold.back().how = NotTaken::Refused;
    m_untold.back().responseCode = code;
    m_context.log().WriteLog(className()
        + QStringLiteral(": %1 refused by the device, response code %2")
              .arg(HartCommandTable::GetCommandName(static_cast<int>(command)))
              .arg(code));
    return { ClearOutcome::Refused, code };
}

DeviceData& KitPage::data() const
{
    return m_context.deviceData();
}

std::optional<QString> KitPage::readTag(const char* handler, const QString& outcome)
{
    if (const auto& identity = readWords(HartCommand::ReadTagDescriptorDate, &DeviceData::Identity))
        return TrimmedTag(identity->Tag);
    if (!outcome.isNull())
        m_context.log().WriteLog(className() + QLatin1Char(' ') + QString::fromLatin1(handler)
            + QStringLiteral(": the device's tag was not read, ") + outcome);
    return std::nullopt;
}

const QString KitPage::TestRan = QStringLiteral("the test ran");
const QString KitPage::TagOfferedForSave
    = QStringLiteral("The device's tag could not be read when %1. The device now gives the tag \"%2\". Save the "
                     "result with this tag?\n\nYes: the result takes the tag \"%2\". No: it is saved as \"TAG NOT "
                     "READ\". Your answer holds for every later save and print of this result.");
const QString KitPage::TagOfferedForPrint
    = QStringLiteral("The device's tag could not be read when %1. The device now gives the tag \"%2\". Print the "
                     "result with this tag?\n\nYes: the result takes the tag \"%2\". No: it is printed as \"TAG NOT "
                     "READ\". Your answer holds for every later save and print of this result.");
const QString KitPage::SavedAsTagNotRead
    = QStringLiteral("The device's tag could not be read when %1, and the device does not give it now. The file "
                     "will be saved with the tag \"%2\".\n\nOK: the file is saved so. Cancel: nothing is saved.");

std::optional<QString> KitPage::runTagToName(ResultUse use, std::optional<QString>& runTag,
    const std::optional<QString>& now, const char* handler, const QString& when)
{
    const bool save = use == ResultUse::Save;
    const QString where = className() + QLatin1Char(' ') + QString::fromLatin1(handler) + QStringLiteral(": ");
    if (runTag)
        return TrimmedTag(*runTag);
    if (now) {
        // The device answers now, but nothing says it is the device that
        // ran: the user, who knows, decides once for the run. Enter takes
        // the tag; No is as final, and asks nothing more.
        const QString tag = TrimmedTag(*now);
        const bool taken
            = Prompts::show((save ? TagOfferedForSave : TagOfferedForPrint).arg(when, ShownFileTag(tag)),
                  m_context.MessageCaption(), Prompts::Buttons::YesNo, Prompts::Icon::Question, this, Prompts::IdYes)
            == Prompts::IdYes;
        runTag = taken ? tag : DeviceTagText::NotRead;
        m_context.log().WriteLog(where
            + (taken ? QStringLiteral("the tag the device gives now, %1, is the run's").arg(tag)
                     : QStringLiteral("the tag the device gives now, %1, is not the run's: it is named \"%2\"")
                           .arg(tag, DeviceTagText::NotRead)));
        return runTag;
    }
    if (save
        && Prompts::show(SavedAsTagNotRead.arg(when, DeviceTagText::NotRead), m_context.MessageCaption(),
               Prompts::Buttons::OkCancel, Prompts::Icon::Warning, this, Prompts::IdOk)
            != Prompts::IdOk) {
        m_context.log().WriteLog(where + QStringLiteral("cancelled, nothing saved"));
        return std::nullopt;
    }
    m_context.log().WriteLog(
        where + QStringLiteral("the run's tag is not known, it is named \"%1\"").arg(DeviceTagText::NotRead));
    return DeviceTagText::NotRead;
}

std::optional<QString> KitPage::readRunTag(const char* handler)
{
    return readTag(handler, QStringLiteral("the run is the device's with its tag not read"));
}

std::optional<QString> KitPage::runTagToSave(std::optional<QString>& runTag, const char* handler, const QString& when)
{
    if (runTag)
        return TrimmedTag(*runTag);
    // Asked once more: only a whole answer is offered.
    const std::optional<QString> now = readTag(handler, QString());
    return runTagToName(ResultUse::Save, runTag, now, handler, when);
}

QString KitPage::runTagToPrint(std::optional<QString>& runTag, const char* handler, const QString& when)
{
    const auto& identity = data().Identity;
    const std::optional<QString> now = identity ? std::optional<QString>(identity->Tag) : std::nullopt;
    // A blank tag prints as the file a Save makes shows it: "NO TAG", which
    // names the PDF as the Save names the file.
    return ShownFileTag(runTagToName(ResultUse::Print, runTag, now, handler, when).value_or(DeviceTagText::NotRead));
}

const QString KitPage::WriteNotAnswered
    = QStringLiteral("The device did not answer %1, so it may not have taken it. %2");
const QString KitPage::DeviceHoldsShown
    = QStringLiteral("The page now shows what the device holds: make the change again and Apply to send it once more.");
const QString KitPage::DeviceHoldsNotRead
    = QStringLiteral("What the device holds could not be read either: the page shows none until the device answers.");

void KitPage::tellWriteNotAnswered(const char* handler, const QString& what, const QString& shown)
{
    tellAndLog(handler, WriteNotAnswered.arg(what, shown));
}

std::optional<uint8_t> KitPage::refusalOf(HartCommand write) const
{
    return refusalOf(m_context.dispatch().writeName(static_cast<int>(write)));
}

std::optional<uint8_t> KitPage::refusalOf(const QString& name) const
{
    const auto kept = std::find_if(
        m_untold.rbegin(), m_untold.rend(), [&name](const UntoldWrite& untold) { return untold.write == name; });
    if (kept == m_untold.rend() || kept->how != NotTaken::Refused)
        return std::nullopt;
    return kept->responseCode;
}

QString KitPage::notTakenWord(HartCommand write, RefusalCode code) const
{
    return notTakenWord(m_context.dispatch().writeName(static_cast<int>(write)), code);
}

QString KitPage::notTakenWord(const QString& write, RefusalCode code) const
{
    const std::optional<uint8_t> refusal = refusalOf(write);
    if (!refusal)
        return QStringLiteral("not answered");
    if (code == RefusalCode::Left)
        return QStringLiteral("refused");
    return QStringLiteral("refused (response code %1)").arg(*refusal);
}

void KitPage::tellWriteNotTaken(const char* handler, HartCommand write, const QString& what, const QString& shown)
{
    tellWriteNotTaken(handler, m_context.dispatch().writeName(static_cast<int>(write)), what, shown);
}

void KitPage::tellWriteNotTaken(const char* handler, const QString& write, const QString& what, const QString& shown)
{
    if (const std::optional<uint8_t> code = refusalOf(write)) {
        tellAndLog(handler, ClearRefused.arg(what).arg(*code).arg(shown));
        return;
    }
    tellWriteNotAnswered(handler, what, shown);
}

void KitPage::tellAndLog(const char* handler, const QString& text)
{
    m_context.log().WriteLog(
        className() + QLatin1Char(' ') + QString::fromLatin1(handler) + QStringLiteral(": ") + text);
    tellBox(text);
}

void KitPage::tellBox(const QString& text, const QString& caption)
{
    toldNow();
    if (notShownWhileClosing(text))
        return;
    Prompts::show(text, caption.isEmpty() ? m_context.MessageCaption() : caption, Prompts::Buttons::Ok,
        Prompts::Icon::Warning, this);
}

const QString KitPage::NotShownWhileClosing = QStringLiteral(": no box as the program closes: ");

bool KitPage::notShownWhileClosing(const QString& text)
{
    if (!m_context.modes().closing())
        return false;
    m_context.log().WriteLog(className() + NotShownWhileClosing + text);
    return true;
}

void KitPage::tellOnStatus(int id, const QString& text)
{
    toldNow();
    setWindowText(id, text);
}

void KitPage::tellThroughTheHub(const QString& text)
{
    toldNow();
    m_context.log().WriteLog(className() + QStringLiteral(": ") + text);
}

void KitPage::writeNotSent(const QString& write, const QString& why)
{
    m_context.log().WriteLog(write + QStringLiteral(" not sent: ") + why);
    m_untold.push_back({ write, NotTaken::NotSent, why });
}

const QString KitPage::ApplyNotSent
    = QStringLiteral("The device did not answer the read of %1 that the Apply needs, so they were not sent: the "
                     "device keeps its own. What you typed stays on the page, not applied: press Retrieve once the "
                     "device answers, then make the change again and Apply.");

void KitPage::tellApplyNotSent(const char* handler, const QString& group, const char* write, const char* read)
{
    writeNotSent(QString::fromLatin1(write), QStringLiteral("no %1 reply").arg(QString::fromLatin1(read)));
    tellAndLog(handler, ApplyNotSent.arg(group));
}

const QString KitPage::ResetNotSent
    = QStringLiteral("The device did not answer the read that %1 needs, so the reset was not sent: the device keeps "
                     "its count. Press Reset again once the device answers.");

void KitPage::tellResetNotSent(const char* handler, const QString& what, const char* write, const char* read)
{
    writeNotSent(QString::fromLatin1(write), QStringLiteral("no %1 reply").arg(QString::fromLatin1(read)));
    tellAndLog(handler, ResetNotSent.arg(what));
}

void KitPage::writeShownTaken(const QString& write)
{
    std::erase_if(m_untold, [&write](const UntoldWrite& kept) { return kept.write == write; });
}

void KitPage::writeShownTaken(HartCommand command)
{
    writeShownTaken(m_context.dispatch().writeName(static_cast<int>(command)));
}

void KitPage::noteWrite(const QString& write, bool taken)
{
    KitPage* page = s_handling ? s_handling : s_shown;
    if (page && s_toldByCaller == 0)
        page->keepWrite(write, taken);
}

void KitPage::keepWrite(const QString& write, bool taken)
{
    // The same write sent again and taken settles the one before it.
    if (taken) {
        writeShownTaken(write);
        return;
    }
    // A whole reply of the write's own whose code does not take is the
    // device's refusal: told with its code, not as a write unanswered.
    UntoldWrite untold;
    untold.write = write;
    const std::optional<QByteArray>& reply = data().Reply;
    if (reply && ReplyParser::ReplyIsWhole(*reply) && reply->size() > 2 && reply->at(2) != 0
        && !ReplyParser::ResponseCodeTakes(*reply) && isReplyOf(uint8_t(reply->at(0)), write)) {
        untold.how = NotTaken::Refused;
        untold.responseCode = uint8_t(reply->at(2));
    }
    m_untold.push_back(untold);
    if (inHandler() || m_checkPosted)
        return;
    // Sent from outside any handler (a call made straight to the page): told
    // once the event loop turns, unless the page tells it first.
    m_checkPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkPosted = false;
            if (!inHandler())
                tellUntold("(outside a handler)");
        },
        Qt::QueuedConnection);
}

bool KitPage::isReplyOf(uint8_t echoed, const QString& write) const
{
    // The trend hand-shakes go by names of their own under one command number.
    for (const int command :
        { int(echoed), int(HartCommand::WriteTrendState1), int(HartCommand::WriteTrendState2) }) {
        if (HartCommandTable::HartNumber(command) == echoed && m_context.dispatch().writeName(command) == write)
            return true;
    }
    return false;
}

void KitPage::handlerStarts()
{
    m_outerHandling = s_handling;
    s_handling = this;
    untoldAtHandlerStart()[this] = m_untold.size();
}

void KitPage::handlerReturned(const char* handler)
{
    s_handling = m_outerHandling;
    m_outerHandling = nullptr;
    // Writes kept before the handler began belong to the call around it
    // (one made straight to the page), which tells them itself, or the
    // event loop's turn does.
    const size_t kept = untoldAtHandlerStart()[this];
    untoldAtHandlerStart().erase(this);
    if (m_untold.size() <= kept)
        return;
    std::vector<UntoldWrite> before(m_untold.begin(), m_untold.begin() + qsizetype(kept));
    m_untold.erase(m_untold.begin(), m_untold.begin() + qsizetype(kept));
    tellUntold(handler);
    m_untold = std::move(before);
}

const QString KitPage::ToldByKitMark = QStringLiteral("told by the page kit: ");
const QString KitPage::ToldByKitShown = QStringLiteral(
    "What the page shows may not be what the device holds: show the page again to read what it holds.");

QString KitPage::untoldText(const UntoldWrite& write)
{
    switch (write.how) {
    case NotTaken::Refused:
        return ClearRefused.arg(write.write).arg(write.responseCode).arg(ToldByKitShown);
    case NotTaken::NotSent:
        return QStringLiteral("%1 was not sent: %2. %3").arg(write.write, write.why, ToldByKitShown);
    case NotTaken::NotAnswered:
        break;
    }
    return WriteNotAnswered.arg(write.write, ToldByKitShown);
}

void KitPage::tellUntold(const char* handler)
{
    if (m_untold.empty())
        return;
    QStringList told;
    for (const UntoldWrite& write : m_untold) {
        const QString one = untoldText(write);
        if (!told.contains(one))
            told << one;
    }
    m_untold.clear();
    const QString text = told.join(QLatin1Char('\n'));
    m_context.log().WriteLog(
        className() + QLatin1Char(' ') + QString::fromLatin1(handler) + QStringLiteral(": ") + ToldByKitMark + text);
    // The log line is the telling while the program closes.
    if (m_context.modes().closing())
        return;
    Prompts::show(text, m_context.MessageCaption(), Prompts::Buttons::Ok, Prompts::Icon::Warning, this);
}

const QString KitPage::ClearRefused
    = QStringLiteral("The device refused %1 (response code %2): it keeps what it held. %3");

void KitPage::tellClearNotTaken(const char* handler, const ClearWrite& write, const QString& what, const QString& shown)
{
    if (write.outcome != ClearOutcome::Refused) {
        tellWriteNotAnswered(handler, what, shown);
        return;
    }
    tellAndLog(handler, ClearRefused.arg(what).arg(write.responseCode).arg(shown));
}

const QString KitPage::ResetShownTaken
    = QStringLiteral("The device did not confirm the reset, but it now %1: the reset was taken.");

void KitPage::tellResetNotTaken(const char* handler, const ClearWrite& write, const QString& what,
    std::optional<bool> cleared, const QString& clearedShown, const QString& shownAgain)
{
    if (write.outcome == ClearOutcome::NotAnswered && cleared.value_or(false)) {
        tellAndLog(handler, ResetShownTaken.arg(clearedShown));
        return;
    }
    tellClearNotTaken(handler, write, what, cleared ? shownAgain : DeviceHoldsNotRead);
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

bool KitPage::hasResultFor(ResultUse use, bool resultShown, const char* handler, const QString& told)
{
    if (resultShown)
        return true;
    const bool save = use == ResultUse::Save;
    m_context.log().WriteLog(className() + QLatin1Char(' ') + QString::fromLatin1(handler)
        + (save ? QStringLiteral(": no result to save") : QStringLiteral(": no result to print")));
    Prompts::show(!told.isEmpty() ? told
            : save                ? NoResultToSave
                                  : NoResultToPrint,
        m_context.MessageCaption(), Prompts::Buttons::Ok, Prompts::Icon::Information, this);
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

void KitPage::addDeviceGroup(DeviceGroup group)
{
    Q_ASSERT(group.show && group.showsNone);
    m_groups.push_back(std::move(group));
    m_owed.push_back(false);
}

std::function<void()> KitPage::givingWay(std::function<void()> body)
{
    return [body = std::move(body)] { GiveWay::run(body); };
}

bool KitPage::showDeviceGroups()
{
    bool gaveWay = false;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        // Each group is drawn from its own answers as they come; one the
        // reads gave way before keeps what the page shows, never none.
        if (!gaveWay)
            gaveWay = !GiveWay::run(m_groups[i].show);
        m_owed[i] = gaveWay;
    }
    if (gaveWay)
        m_context.log().WriteLog(className() + QStringLiteral(": the showing gave way to the user"));
    return !gaveWay;
}

bool KitPage::groupShowsNone(const char* name) const
{
    for (const DeviceGroup& group : m_groups) {
        if (qstrcmp(group.name, name) == 0)
            return group.showsNone();
    }
    return false;
}

bool KitPage::bringBackGroups(int timerId)
{
    // In the order declared: a group brought back here may be what the next
    // one needs to be drawn (its unit, its scale).
    bool gaveWay = false;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const DeviceGroup& group = m_groups[i];
        // A group with no timer of its own is owed to the next showing.
        if (group.refreshTimer != timerId)
            continue;
        const bool showedNone = group.showsNone();
        if (!showedNone && !m_owed[i])
            continue;
        if (typingIn(group.fields) || (group.changedByUser && group.changedByUser()))
            continue;
        if (group.runGoesOn && group.runGoesOn())
            continue;
        if (gaveWay || !GiveWay::run(group.show)) {
            gaveWay = true;
            m_owed[i] = true;
            continue;
        }
        m_owed[i] = false;
        if (showedNone && !group.showsNone())
            m_context.log().WriteLog(className()
                + QStringLiteral(": %1 shown again from the device's answer").arg(QString::fromLatin1(group.name)));
    }
    return !gaveWay;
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
    s_shown = this;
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
