#pragma once

#include "HartCommandTable.h"
#include "PageContext.h"
#include "PageTemplate.h"
#include "ProgramControlFactory.h"

#include "ui/FormPage.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

struct DeviceData;

// A hub page's navigation button: a click selects the tree item of a page
// code; a tree item the device's model does not have is not selected.
struct NavigationButton {
    int button;
    const char* handler;
    int pageCode;
};

// The base of the program's pages: a FormPage that reaches the program
// through its page context, and writes the mechanics every page needs once:
// timers that stop and re-arm around a guarded handler, guarded control
// events, controls created over their placeholders, and device reads and
// writes by command.
class KitPage : public FormPage
{
    Q_OBJECT

public:
    KitPage(PageContext& context, const QString& className, int templateId, QWidget* parent = nullptr);
    ~KitPage() override;

    PageContext& context() const { return m_context; }

    // Kills every timer the page armed through every() and once(), except
    // those armed to outlive a stop.
    void StopTimers() override;

    enum class OnStop { Kill, KeepRunning };

    // A button's click, run inside the handler guard as FormPage's is. A page
    // the click brings into the pane counts as shown once the handler is
    // over: the second click of a double-click waits for it, and must not
    // land on the button the new page has at the same spot.
    void onClicked(int id, const char* handler, std::function<void()> body);

    // Whether the user is at work in a group of fields the page shows as
    // none: one of `fieldIds` holds text, or it (or the field inside it, a
    // spin's) was typed in since the page last set it. Shown as none, every
    // edit of the group is empty, so text there was typed; a reply that
    // would bring the group back must not write over it, even before the
    // user leaves the field.
    bool typingIn(const std::vector<int>& fieldIds) const;

    // A group of device words the page shows, declared once: the kit reads
    // it when the page is shown (showDeviceGroups), and on each tick of the
    // page's timer `refreshTimer` while the group shows none, before the
    // tick's own body, it reads it again, so that a group the device did not
    // answer while the page was shown comes back whole once it answers,
    // without the page being left. A group the user is at work in (typing in
    // one of `fields`, or `changedByUser`) is left alone: the answer would
    // write over what was typed.
    struct DeviceGroup {
        const char* name = nullptr;
        int refreshTimer = -1;
        // Sends the group's reads and draws it from their answers, or draws
        // its none where they were not answered.
        std::function<void()> show;
        // Whether the group stands as none: some word of it was not answered.
        std::function<bool()> showsNone;
        std::vector<int> fields;
        std::function<bool()> changedByUser = {};
        // Whether the page runs something the group's reads must not come
        // between (a test whose status it polls): the group waits until it
        // has ended. A bring-back only reads.
        std::function<bool()> runGoesOn = {};
    };

    // Asked before anything the page starts moves the valve.
    static const QString MovementQuestion;

    // What a result page's Save and Print say when the page holds no result:
    // no run has given one and no file was loaded.
    static const QString NoResultToSave;
    static const QString NoResultToPrint;

    // What a Save or Print of a run whose tag the device did not answer says:
    // when the run's tag was asked for (%1: "the test ran"), and the tag the
    // device gives now offered (%2), or the name the file gets without it.
    static const QString TagOfferedForSave;
    static const QString TagOfferedForPrint;
    static const QString SavedAsTagNotRead;
    // When a test page's run asked for its tag.
    static const QString TestRan;

protected:
    // The zone indicator arms and stops the timers of the page it paints.
    friend class ZoneIndicator;

    // Arms timer `id`: each time it fires it is killed, `body` runs inside the
    // handler guard under `handler`'s name, and it is armed again for `ms`.
    // The first tick comes after `firstMs` when that is given.
    void every(int id, int ms, const char* handler, std::function<void()> body, int firstMs = -1,
        OnStop onStop = OnStop::Kill);
    // Arms timer `id` to fire once: killed, then `body` inside the guard.
    void once(int id, int ms, const char* handler, std::function<void()> body, OnStop onStop = OnStop::Kill);
    // Arms timer `id` to fire every `ms` on its own beat (a blink): `body`
    // runs inside the guard, and the timer is not stopped around it.
    void repeat(int id, int ms, const char* handler, std::function<void()> body);
    // Stops a timer armed through the kit (or FormPage's own); a body that
    // stops or re-arms its own timer is not undone after it returns.
    void killTimer(int id);

    // Declares a group (in OnInitialUpdate); groups are read in the order
    // declared, so one that another's drawing needs (the units) comes first.
    void addDeviceGroup(DeviceGroup group);
    // Reads and draws every declared group, as on a showing or a Retrieve.
    // The reads give way to a click, key or selection made meanwhile: a
    // group not read keeps what the page shows and is read on the next tick
    // of its timer (on the next showing when it has none). False when the
    // reads gave way: what the page draws after its groups waits too.
    bool showDeviceGroups();
    // A timer body (every, once) whose reads give way to the user as a
    // showing's do: the tick unwinds from the read the user's handler comes
    // before, and the next tick reads again. For a body that draws as it
    // reads; one that acts on an answer holds the rest (GiveWay::holdRest).
    static std::function<void()> givingWay(std::function<void()> body);
    // Whether declared group `name` stands as none now.
    bool groupShowsNone(const char* name) const;

    // Asks the movement question (Yes and No, the question icon) under
    // `caption`; true when the user answers Yes.
    bool userAllowsMovement(const QString& caption);

    // How a clear or reset was answered (writeClearOrReset).
    enum class ClearOutcome { Taken, NotAnswered, Refused };
    struct ClearWrite {
        ClearOutcome outcome = ClearOutcome::NotAnswered;
        uint8_t responseCode = 0; // of a refusal
        bool taken() const { return outcome == ClearOutcome::Taken; }
    };

    // A write the device did not answer may not have been taken: the user is
    // told in a box, never only in the log, what was not answered (`what`:
    // "the Apply of the friction settings") and what the page shows of the
    // device now (`shown`: DeviceHoldsShown, or DeviceHoldsNotRead where the
    // read back went unanswered too). The log keeps the same under `handler`.
    static const QString WriteNotAnswered;
    static const QString DeviceHoldsShown;
    static const QString DeviceHoldsNotRead;
    void tellWriteNotAnswered(const char* handler, const QString& what, const QString& shown);
    // The same for `write` not taken, unless the device refused it (a whole
    // reply of its own with a response code that does not take): then it
    // says so, with the code, as a refused clear is told.
    void tellWriteNotTaken(const char* handler, HartCommand write, const QString& what, const QString& shown);
    // The same for a write as the log names it ("Write_Misc_cmd of byte 0x28").
    void tellWriteNotTaken(const char* handler, const QString& write, const QString& what, const QString& shown);
    // The response code with which the device refused `write` in this
    // handler (a whole reply of its own whose code does not take), none for
    // a write not answered or not sent.
    std::optional<uint8_t> refusalOf(HartCommand write) const;
    // The same for a write as the log names it ("Write_Misc_cmd of byte 0x92").
    std::optional<uint8_t> refusalOf(const QString& write) const;
    // How `write` went untaken in this handler, as a log line says it:
    // "refused" or "not answered"; with the code named, "refused (response
    // code 16)", as the boxes tell a refusal.
    enum class RefusalCode { Left, Named };
    QString notTakenWord(HartCommand write, RefusalCode code = RefusalCode::Left) const;
    QString notTakenWord(const QString& write, RefusalCode code = RefusalCode::Left) const;
    // A clear or reset not taken (`write`), told as tellWriteNotAnswered
    // tells an unanswered one, or as refused: "The device refused %1
    // (response code %2): it keeps what it held. %3".
    static const QString ClearRefused;
    void tellClearNotTaken(const char* handler, const ClearWrite& write, const QString& what, const QString& shown);
    // A clear or reset not taken, told by what the device's read back shows
    // rather than by its reply alone: `cleared` is whether it now shows
    // what the reset makes (`clearedShown`: "counts 0"), none when the read
    // back went unanswered too. Not answered but cleared: "The device did
    // not confirm the reset, but it now counts 0: the reset was taken."; not
    // cleared: as tellClearNotTaken, with `shownAgain`.
    static const QString ResetShownTaken;
    void tellResetNotTaken(const char* handler, const ClearWrite& write, const QString& what,
        std::optional<bool> cleared, const QString& clearedShown, const QString& shownAgain);

    // A Save or Print of a result page takes the page's own result. With
    // none (`resultShown` false) it makes no file and no report of figures
    // nothing measured: the user is told there is no result (`told`, or
    // without it NoResultToSave or NoResultToPrint), the log says so under
    // `handler`, and the answer is false.
    enum class ResultUse { Save, Print };
    bool hasResultFor(ResultUse use, bool resultShown, const char* handler, const QString& told = QString());

    // Connects each navigation button to the selection of its page.
    void connectNavigation(std::span<const NavigationButton> buttons)
    {
        for (const NavigationButton& target : buttons) {
            const int code = target.pageCode;
            onClicked(target.button, target.handler, [this, code] { context().SelectPageCode(code); });
        }
    }

    // Creates a registered control over the hidden placeholder `hostId`, with
    // the child id `id`. Empty (logged, never shown) when it cannot be created.
    template <class T> InterfacePtr<T> create(int hostId, int id)
    {
        return ProgramControlFactory::create<T>(this, controlScreenRect(hostId), id, m_context.log());
    }

    // Connects a control's event to `body`, run inside the handler guard
    // under `handler`'s name with the event's arguments when it takes them
    // (after the device transaction in progress, if one is). Nothing for a control
    // that was not created.
    template <class C, class Signal, class Body> void on(C* control, Signal signal, const char* handler, Body body)
    {
        if (!control)
            return;
        connect(control, signal, this, [this, handler, body](auto... args) {
            // Qt tries the slot with fewer of the signal's arguments to
            // count what it takes: every such try must compile.
            if constexpr (std::is_invocable_v<Body, decltype(args)...>)
                handle(handler, [body, args...] { body(args...); });
            else if constexpr (std::is_invocable_v<Body>)
                handle(handler, [body] { body(); });
        });
    }
    template <class C, class Signal, class Body>
    void on(const InterfacePtr<C>& control, Signal signal, const char* handler, Body body)
    {
        on(control.get(), signal, handler, std::move(body));
    }

    // One exchange with the device; whether it succeeded. A read's answer
    // must be looked at: a reply lost, cut short, of no data or for another
    // command leaves the device data block with values the device did not
    // give now, so what the page shows, keeps or writes back goes by it.
    // So must a write's: one the device did not answer may never have
    // reached it, or been taken with its reply lost, so nothing that depends
    // on it starts, is recorded, judged or saved as if it had been taken.
    [[nodiscard]] bool read(HartCommand command);
    [[nodiscard]] bool write(HartCommand command);
    // A clear or reset: taken only from a whole reply of its own command
    // whose response code says the device carried it out. A reply that
    // refuses it is an answer: the device kept what it held.
    [[nodiscard]] ClearWrite writeClearOrReset(HartCommand command);
    DeviceData& data() const;
    // Reads `command` and gives the group of device words it fills, as the
    // device data block holds them now: none unless the device answered this
    // read with a whole reply of its own.
    template <class Words>
    const std::optional<Words>& readWords(HartCommand command, std::optional<Words> DeviceData::*group)
    {
        (void)read(command);
        return data().*group;
    }
    // Reads the device's tag for a file or report made now: the tag when the
    // device answered with a whole reply, as TrimmedTag gives it. Without an
    // answer the log says so under `handler`, with what follows (`outcome`;
    // a null text: the caller logs what follows itself).
    [[nodiscard]] std::optional<QString> readTag(
        const char* handler, const QString& outcome = QStringLiteral("no tag is named"));

    // The tag a Save or Print of a run of the connected device names. The
    // run is the device's own whatever its tag: `runTag` is the tag the
    // device answered with as the run started (none: no answer), `now` what
    // it answers with at the Save or Print (none without a whole answer).
    // A run names its own tag, whatever the device says now. With the run's
    // tag not read, the tag now is offered; the user's answer is the run's
    // from then on: Yes makes the offered tag the run's, No makes the run
    // "TAG NOT READ" for good, and neither is asked again. With no tag now
    // the run is named "TAG NOT READ" for this Save or Print only (the
    // device may answer at the next); a Save tells the user so first, and
    // Cancel there saves nothing: the answer is then none. `when` says when
    // the run asked for its tag ("the test ran").
    [[nodiscard]] std::optional<QString> runTagToName(ResultUse use, std::optional<QString>& runTag,
        const std::optional<QString>& now, const char* handler, const QString& when = TestRan);
    // Reads the device's tag as a run starts, for the run's record: none
    // without a whole answer, which the log keeps under `handler`.
    [[nodiscard]] std::optional<QString> readRunTag(const char* handler);
    // The tag a Save of a run names (runTagToName), the device asked once
    // more when the run's tag was not read; none when the user cancelled:
    // nothing is saved.
    [[nodiscard]] std::optional<QString> runTagToSave(
        std::optional<QString>& runTag, const char* handler, const QString& when = TestRan);
    // The tag a Print of a run names, after the report head's read of the
    // device (FillReportHeader), whose answer is the device's tag now; a
    // blank one as a Save's file shows it ("NO TAG"), so that the PDF's name
    // begins as the file's does.
    QString runTagToPrint(std::optional<QString>& runTag, const char* handler, const QString& when = TestRan);

    // Builds the page from its template and fits one-line captions to their rectangles.
    void buildPage(const PageTemplate& pageTemplate);

    // Shown in the pane: the buttons under the pointer are this page's now,
    // and a press that comes within the double-click interval is not taken.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A warning box of `text`, and the same text in the log under `handler`.
    void tellAndLog(const char* handler, const QString& text);

    // Every write not taken while a handler of the page runs (not answered,
    // refused, or not sent for want of a read it needs) is kept until the
    // page tells the user of it: in a box through one of the kit's tellers
    // (tellAndLog, tellWriteNotAnswered, tellClearNotTaken, tellBox) or on
    // its status line (tellOnStatus). One still untold when the handler
    // returns is told by the kit itself (a plain box naming the write), so that no path of
    // a page leaves a write not taken said only in the log.
    enum class NotTaken { NotAnswered, Refused, NotSent };
    struct UntoldWrite {
        QString write;
        NotTaken how = NotTaken::NotAnswered;
        QString why; // of a write not sent
        uint8_t responseCode = 0; // of a refusal
    };
    // What the kit's own box says the page shows, after the write it names.
    static const QString ToldByKitShown;
    // The mark of the kit's own telling in the log.
    static const QString ToldByKitMark;
    // A write the page meant to send and did not (`write`, "Write_Stick_Values"),
    // for want of what `why` says ("no Read_Stick_Values reply"): the log
    // says "<write> not sent: <why>", and it is kept untold.
    void writeNotSent(const QString& write, const QString& why);
    // An Apply of `group` ("the counter limits") not sent for want of the
    // read it needs (`write` not sent, no `read` reply), told in a box: what
    // was typed stays on the page, not applied.
    static const QString ApplyNotSent;
    void tellApplyNotSent(const char* handler, const QString& group, const char* write, const char* read);
    // A reset (`what`: "the reset of the cycle counter") not sent for want of
    // the read of the words it sends back, told so in a box.
    static const QString ResetNotSent;
    void tellResetNotSent(const char* handler, const QString& what, const char* write, const char* read);
    // A warning box of `text` (under the page's caption, or `caption`): the
    // page's own words for the writes not taken so far.
    void tellBox(const QString& text, const QString& caption = QString());
    // The status line `id` says `text`: the page's own words for them.
    void tellOnStatus(int id, const QString& text);
    // A multi-test run lists in its hub how each test ended: the log keeps
    // `text`, and the hub's line is the telling.
    void tellThroughTheHub(const QString& text);
    // A write not answered that the device's read back shows taken: told by
    // what the page now shows, as it shows what was sent. `write` names it
    // as the log does.
    void writeShownTaken(const QString& write);
    void writeShownTaken(HartCommand command);
    // A write not answered that the page sends again on its own (a
    // hand-shake tried on a timer): the page tells it if it never gets
    // through, not each try.
    void writeToBeSentAgain(HartCommand command) { writeShownTaken(command); }
    const std::vector<UntoldWrite>& untoldWrites() const { return m_untold; }

public:
    // While one lives, a write not taken is kept by no page: the code that
    // opened it tells the user itself. The program's closing sends the end of
    // each mode still standing, and the box that asks whether to close names
    // every mode whose end went unanswered.
    class WritesToldByCaller
    {
    public:
        WritesToldByCaller() { ++s_toldByCaller; }
        ~WritesToldByCaller() { --s_toldByCaller; }
        WritesToldByCaller(const WritesToldByCaller&) = delete;
        WritesToldByCaller& operator=(const WritesToldByCaller&) = delete;
    };

protected:

    void handlerStarts() override;
    void handlerReturned(const char* handler) override;

private:
    // Runs `body`; a page change it brought about is noted again when it
    // returns, as the user sees the new page only then.
    void noteStepChangeAfter(const std::function<void()>& body);

    enum class Kind { Every, Once, Repeat };
    struct KitTimer {
        const char* handler = nullptr;
        std::function<void()> body;
        int ms = 0;
        Kind kind = Kind::Every;
        OnStop onStop = OnStop::Kill;
        unsigned generation = 0; // tells a timer armed anew from the one that fired
    };
    void arm(int id, int firstMs, KitTimer timer);
    void fire(int id);
    // Before timer `id`'s body: every group refreshed on it that shows none,
    // and that the user is not at work in, read and drawn again.
    // False when the reads gave way: the tick's body waits for the next tick.
    bool bringBackGroups(int timerId);

    // The dispatcher's watch: a write's outcome, kept by the page whose
    // handler runs, or else by the page shown (a call from outside any
    // handler, told once the event loop turns).
    static void noteWrite(const QString& write, bool taken);
    void keepWrite(const QString& write, bool taken);
    // Whether a reply echoing command `echoed` is the reply of `write`.
    bool isReplyOf(uint8_t echoed, const QString& write) const;
    void tellUntold(const char* handler);
    static QString untoldText(const UntoldWrite& write);
    // While the program closes a page's box is not shown, its text logged
    // instead: the question whether to close is the telling (DeviceModes::Closing).
    static const QString NotShownWhileClosing;
    bool notShownWhileClosing(const QString& text);
    void toldNow() { m_untold.clear(); }

    static KitPage* s_handling;
    static inline int s_toldByCaller = 0;
    static KitPage* s_shown;
    KitPage* m_outerHandling = nullptr;
    bool m_checkPosted = false;
    std::vector<UntoldWrite> m_untold;

    PageContext& m_context;
    std::map<int, KitTimer> m_timers;
    unsigned m_generation = 0;
    std::vector<DeviceGroup> m_groups;
    // The groups a showing or a bring-back gave way before: read on the
    // next tick whatever they show.
    std::vector<bool> m_owed;
};
