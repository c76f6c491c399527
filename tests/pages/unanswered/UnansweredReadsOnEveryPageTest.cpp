// One table over every page of the navigation tree on both models, every read
// the page sends when shown and on its timers, and every way a read goes
// unanswered (no reply, a garbled reply, one cut short, one for another
// command; for a Misc variable also a reply that names another variable).
// The reads on a page's timers are found by watching it for longer than its
// slowest timer; a timer row whose read is never sent fails. A second table
// below does the same for the reads a run makes while it runs.
//
// The table needs no expectations of its own per page: it compares. A page is
// shown with the device's values, left, the device's values are changed by
// another master in every word the pages show (measured values, the command
// source, configuration bits, limits, units, texts), and the page is shown
// again; a clean run gives what the second visit shows. The same run with one
// read failing for the whole visit may show that, or no value, but never a
// value of the first visit, of an empty block, or of a reading the device did
// not give: each control kind is looked at for all it shows (a gauge's bar,
// each pointer and marker, a dial's needle and face and its caption, a
// switch's position, a lamp, a row). Apply pressed without typing anything
// then writes nothing that changes what the device holds, and starts no run.
// Answered again, on the page's next showing or on its timers, every group
// comes back. A third column opens the page while every read it sends on
// showing goes unanswered, from before it is shown until after: the page
// shows none while the device is silent, and once the device answers again
// it shows, without being left, what a clean visit shows by then.
#include "AppFrameTest.h"

#include "CForm2.h"
#include "CMainFrame.h"
#include "CNavigationView.h"
#include "HartCommandTable.h"
#include "PageRegistry.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "diagnostics/CDataLogger.h"
#include "diagnostics/CDiagnosticsMain.h"
#include "diagnostics/CHDRLTest.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"
#include "diagnostics/CTrends.h"

#include "controls/AngularGauge.h"
#include "controls/LedRound.h"
#include "controls/LinearGauge.h"
#include "controls/NumEdit.h"
#include "controls/NumericReadout.h"
#include "controls/Plot.h"
#include "controls/PlotAxis.h"
#include "controls/SpinEditBox.h"
#include "controls/SwitchToggle.h"
#include "controls/Thermometer.h"
#include "report/GridControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidgetItem>

#include <QRegularExpression>

#include <algorithm>
#include <set>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

constexpr uint8_t NoByte = 238;
constexpr uint8_t NoWord = 246;
constexpr uint8_t NoLong = 254;

// How long the page is looked at on each visit.
constexpr qint64 FirstVisitMs = 3000;
constexpr qint64 SecondVisitMs = 1500;
// How long a shown page is watched for the reads its timers send: longer than
// the slowest of them (Positioner Health's temperature, every 30 s).
constexpr qint64 TimerWatchMs = 32000;
// How long a page is watched for a timer's read to come round again: the
// longest cycle of a page's timers (the dashboard's twelve ticks of 5 s).
constexpr qint64 TimerCycleMs = 65000;
// How long after a timer's read is sent the page is looked at: its reply, and
// a read asked again at once, have been handled by then.
constexpr qint64 AfterTimerReadMs = 1000;
constexpr qint64 TimerStepMs = 250;
// A page opened while the device is silent: how long after its showing the
// device stays silent, and how soon after it answers again the page must
// show what a clean visit shows (one period of the slowest refresh, the
// strip's and the alarm annunciators' 20 s, and the replies' time).
constexpr qint64 LossAfterShowMs = 10000;
constexpr qint64 BackWithinMs = 21000;

struct FaultKind {
    SimFault fault;
    const char* name;
};

constexpr FaultKind UnansweredKinds[] = {
    { SimFault::NoResponse, "no reply" },
    { SimFault::CorruptChecksum, "a garbled reply" },
    { SimFault::ShortReply, "a reply cut short" },
    { SimFault::WrongEcho, "a reply for another command" },
};
// A Read_Misc reply may also name another variable than the one asked for:
// a reply for something else, so it goes with the row of a reply for another
// command.
constexpr FaultKind OtherVariable { SimFault::MiscOtherAddress, "a reply for another variable" };
constexpr int KindCount = int(std::size(UnansweredKinds));

const FaultKind& kindAt(int k)
{
    return UnansweredKinds[k];
}

// The ways a read of the row's kind goes unanswered.
std::vector<FaultKind> kindsFor(int k, bool misc)
{
    std::vector<FaultKind> kinds { kindAt(k) };
    if (misc && kindAt(k).fault == SimFault::WrongEcho)
        kinds.push_back(OtherVariable);
    return kinds;
}

// One row of the every-page table: a page on a model, one way its reads go
// unanswered, and whether they are lost on show, on the page's timers, or all
// together while the page is opened. Each row is its own test, so the suite
// spreads the pages' reads over the cores.
enum class Column { OnShow, OnTimer, OpenedDuringTheLoss };

struct PageCase {
    SimModel model;
    int code;
    std::string name;
    int kind = 0;
    Column column = Column::OnShow;
};

std::string testName(const PageCase& c)
{
    std::string name = c.model == SimModel::K90 ? "K90_" : "K40_";
    name += c.name;
    std::string clean;
    for (char ch : name)
        clean += std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' ? ch : '_';
    return clean;
}

std::string rowName(const PageCase& c)
{
    std::string name = testName(c)
        + (c.column == Column::OnTimer             ? "_on_the_timer_"
                : c.column == Column::OnShow       ? "_on_show_"
                                                   : "_opened_during_the_loss_");
    for (const char* ch = kindAt(c.kind).name; *ch; ++ch)
        name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
    return name;
}

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << rowName(c);
}

std::vector<PageCase> everyPageOnBothModels()
{
    std::vector<PageCase> cases;
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        for (const PageRow& row : PageRegistry::rows()) {
            if (row.treeCode == 0)
                continue;
            for (Column column : { Column::OnShow, Column::OnTimer, Column::OpenedDuringTheLoss }) {
                for (int kind = 0; kind < KindCount; ++kind)
                    cases.push_back(
                        { model, row.treeCode, std::to_string(row.treeCode) + "_" + row.treeText, kind, column });
            }
        }
    }
    return cases;
}

// One read the page sends: a command, and for Read_Misc the variables it asks for.
struct Read {
    int command = 0;
    uint8_t byteAddress = NoByte;
    uint8_t wordAddress = NoWord;
    uint8_t longAddress = NoLong;

    bool operator<(const Read& o) const
    {
        return std::tie(command, byteAddress, wordAddress, longAddress)
            < std::tie(o.command, o.byteAddress, o.wordAddress, o.longAddress);
    }
    bool operator==(const Read& o) const { return !(*this < o) && !(o < *this); }
    bool misc() const { return command == 200; }
    std::string name() const
    {
        std::string text = std::to_string(command);
        auto hex = [](uint8_t v) { return QStringLiteral("0x%1").arg(v, 2, 16, QLatin1Char('0')).toStdString(); };
        if (byteAddress != NoByte)
            text += " byte " + hex(byteAddress);
        if (wordAddress != NoWord)
            text += " word " + hex(wordAddress);
        if (longAddress != NoLong)
            text += " long " + hex(longAddress);
        return text;
    }
};

Read readOf(const SimRequest& request)
{
    Read read;
    read.command = request.command;
    if (request.command == 200 && request.bytes.size() >= 5) {
        read.byteAddress = uint8_t(request.bytes.at(2));
        read.wordAddress = uint8_t(request.bytes.at(3));
        read.longAddress = uint8_t(request.bytes.at(4));
    }
    return read;
}

void injectOn(SimulatedPositioner& positioner, const Read& read, SimFault fault, int times)
{
    SimFaults& faults = SimTestHooks::faults(positioner);
    if (!read.misc())
        faults.inject(fault, times, read.command);
    else if (read.longAddress != NoLong)
        faults.injectOnMiscLong(fault, times, read.longAddress);
    else if (read.wordAddress != NoWord)
        faults.injectOnMiscWord(fault, times, read.wordAddress);
    else
        faults.injectOnMiscByte(fault, times, read.byteAddress);
}

// What one control shows: its text, or that it shows no value.
struct Shown {
    QString text;
    bool none = false;
};
using Snapshot = std::map<QString, Shown>;

QString describe(const Snapshot& snapshot, const QString& key)
{
    const auto it = snapshot.find(key);
    if (it == snapshot.end())
        return QStringLiteral("(not shown)");
    return it->second.none ? QStringLiteral("(no value)") : QLatin1Char('"') + it->second.text + QLatin1Char('"');
}

const QColor NoValueGrey(0x80, 0x80, 0x80);

// Prompts that answer every box as Enter would (a box that lets the valve
// move defaults to No), cancel every file dialog and printer choice, and keep
// the texts for the failure message.
class EnterOnEveryPrompt : public Prompts
{
public:
    int message(const Message& message) override
    {
        texts << message.text;
        return Prompts::enterAnswer(message);
    }
    std::optional<QString> file(const FileDialog&) override { return std::nullopt; }
    void openHelp(const QUrl&) override { }
    bool choosePrinter(QPrinter&, QWidget*) override { return false; }

    QStringList texts;
};

class UnansweredReadsOnEveryPage : public AppFrameTest, public ::testing::WithParamInterface<PageCase>
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        Prompts::install(&m_enter);
    }

    const char* path() const { return GetParam().model == SimModel::K90 ? K90Path : K40Path; }

    // A fresh program on the case's model, every K40 page reachable.
    void startFresh()
    {
        m_app.reset();
        SimTestHooks::reset();
        // Every run at the same simulated time of day and on the same hour
        // of the device's slow warming and cooling, so that a clean run and
        // a faulted one read the same values.
        constexpr qint64 Hour = 3600000;
        clock().pass(Hour - clock().elapsedMs() % Hour);
        clock().setLocalStart(QDateTime(QDate(2024, 2, 3), QTime(9, 5, 0)).addMSecs(-clock().elapsedMs()));
        if (GetParam().model == SimModel::K90) {
            startK90();
        } else {
            start({ QStringLiteral("/dSim/K40/PV-102") });
            device(K40Path).setMiscByte(0x28, 0x20);
            tree().OnInitialUpdate();
        }
        processEvents();
        clock().advance(500);
    }

    void select(int code)
    {
        QTreeWidgetItem* item = tree().itemForCode(code);
        ASSERT_NE(item, nullptr) << code;
        tree().SelectItem(item);
        processEvents();
    }

    // Another page of the tree to leave to: the dashboard, or the alarms hub
    // when the dashboard is the page looked at.
    int elsewhere() const { return GetParam().code == 1 ? 2 : 1; }

    static void add(Snapshot& snapshot, const QString& key, const QString& text, bool none)
    {
        // A dash, or "Not read" where a blank would look like "never", is the
        // pages' own mark of a field without a value.
        const QString trimmed = text.trimmed();
        snapshot[key] = { text,
            none || trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String("Not read") };
    }

    static void addColour(Snapshot& snapshot, const QString& key, uint32_t colour, bool none)
    {
        add(snapshot, key + QStringLiteral(" colour"), QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0')), none);
    }

    // Every value-bearing control of `root` that is shown, by its place.
    static void collect(Snapshot& snapshot, QWidget* root, const QString& prefix)
    {
        std::map<QString, int> seen;
        for (QObject* object : root->children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (!widget || !widget->isVisible())
                continue;
            const int id = FormPage::idOf(widget);
            const QString cls = QString::fromLatin1(widget->metaObject()->className());
            const QString key = prefix + QLatin1Char('/') + cls
                + (id >= 0 ? QStringLiteral(":%1").arg(id) : QStringLiteral("[%1]").arg(seen[cls]++));
            // An instrument greyed out says that what it shows is off (a
            // dial's "Disabled" face, a lamp of a health nobody serves): a
            // state of the device, compared as one. Its plain face is none.
            if (auto* instrument = qobject_cast<InstrumentWidget*>(widget);
                instrument && !qobject_cast<LedRound*>(widget) && !qobject_cast<NumEdit*>(widget))
                add(snapshot, key + QStringLiteral(" face"),
                    instrument->active() ? QString() : QStringLiteral("greyed"), instrument->active());
            if (auto* led = qobject_cast<LedRound*>(widget)) {
                // A lamp in a neutral grey (shaded or not) is lit by no state.
                const QColor colour = led->lampColor();
                const bool grey = colour.red() == colour.green() && colour.green() == colour.blue()
                    && colour.red() >= 0x70 && colour.red() <= 0xB0;
                add(snapshot, key, colour.name(), led->showsNoValue() || grey || colour == NoValueGrey);
            } else if (auto* readout = qobject_cast<NumericReadout*>(widget)) {
                add(snapshot, key, readout->text(), readout->showsNoValue());
                // A figure in plain black carries no alarm state.
                addColour(snapshot, key, readout->valueColor(), readout->showsNoValue() || readout->valueColor() == 0);
            } else if (auto* thermometer = qobject_cast<Thermometer*>(widget)) {
                // As finely as its column can be read; the device's figure
                // drifts a little with the time a lost reply costs.
                add(snapshot, key, QString::number(thermometer->value(), 'f', 1), thermometer->showsNoValue());
            } else if (auto* gauge = qobject_cast<LinearGauge*>(widget);
                       gauge && gauge->style() != LinearGauge::Style::Bar) {
                // A lamp lit or dark, a bar filled to its value: none only
                // when the gauge shows none.
                const QString shown = gauge->style() == LinearGauge::Style::Lamp
                    ? (gauge->value() >= (gauge->scaleMin() + gauge->scaleMax()) / 2.0
                            ? QStringLiteral("lit %1").arg(gauge->indicatorColor(), 6, 16)
                            : QStringLiteral("dark"))
                    : QString::number(gauge->value(), 'g', 6);
                add(snapshot, key, shown, gauge->showsNoValue());
            } else if (auto* gauge = qobject_cast<LinearGauge*>(widget)) {
                // The value's bar and pointer, each limit or warning pointer
                // and each travel-alert marker apart: a gauge may show none
                // for its value beside limits of an answer, or the reverse.
                const bool valueShown = !gauge->showsNoValue() && gauge->pointerVisible(0);
                add(snapshot, key + QStringLiteral(" bar"),
                    valueShown ? QString::number(gauge->value(), 'g', 6) : QString(), !valueShown);
                for (int k = 1; k < gauge->pointerCount(); ++k) {
                    const bool visible = gauge->pointerVisible(k);
                    add(snapshot, key + QStringLiteral(" pointer %1").arg(k),
                        visible ? QString::number(gauge->pointerPosition(k), 'g', 6) : QString(), !visible);
                }
                for (const auto& [name, marker] :
                    { std::pair { " upper marker", gauge->upperMarker() }, { " lower marker", gauge->lowerMarker() } })
                    add(snapshot, key + QLatin1String(name),
                        std::isnan(marker) ? QString() : QString::number(marker, 'g', 6), std::isnan(marker));
                // The value bar's colour is a judgement of the reading (in
                // or out of band, in alarm or not); grey is none.
                addColour(snapshot, key, gauge->indicatorColor(), !valueShown || gauge->indicatorColor() == 0x808080);
            } else if (auto* dial = qobject_cast<AngularGauge*>(widget)) {
                // Its needle and value text; none only as the dial shows none.
                add(snapshot, key,
                    dial->showsNoValue()
                        ? QString()
                        : QString::number(dial->value(), 'g', 6) + QLatin1Char(' ') + dial->valueText(),
                    dial->showsNoValue());
                // Its rim and scale in an alarm's colour, black when clear;
                // grey is none.
                addColour(snapshot, key, dial->alarmColor(), dial->alarmColor() == 0x808080);
            } else if (auto* edit = qobject_cast<NumEdit*>(widget)) {
                add(snapshot, key, edit->shownText(), false);
                // A box says as much by its colour and by being lit as by
                // its text: a neutral grey is no colour, a box left blank
                // with the tip "Not read" shows none, an unlit box shows no
                // state.
                const QColor colour = edit->shownBackground();
                const bool grey = colour.red() == colour.green() && colour.green() == colour.blue()
                    && colour.red() >= 0x70 && colour.red() <= 0xB4;
                const bool notRead = edit->toolTip() == QStringLiteral("Not read");
                add(snapshot, key + QStringLiteral(" colour"), colour.name(), grey || notRead);
                add(snapshot, key + QStringLiteral(" lit"), edit->errorActive() ? QStringLiteral("lit") : QString(),
                    false);
            } else if (auto* spin = qobject_cast<SpinEditBox*>(widget)) {
                add(snapshot, key, spin->shownText(), spin->showsNoValue());
                continue; // its inner edit is the same value
            } else if (auto* toggle = qobject_cast<SwitchToggle*>(widget)) {
                add(snapshot, key, toggle->value() ? QStringLiteral("on") : QStringLiteral("off"),
                    toggle->showsNoValue());
            } else if (auto* grid = qobject_cast<GridControl*>(widget)) {
                // Cell by cell: a row may keep its fixed texts beside a cell
                // that shows no value.
                for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
                    for (int c = 0; c < grid->Cols(); ++c)
                        add(snapshot, key + QStringLiteral(" row %1 column %2").arg(r).arg(c), grid->TextMatrix(r, c),
                            false);
                }
                continue;
            } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                add(snapshot, key, line->text(), false);
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                add(snapshot, key, combo->currentText(), combo->currentIndex() < 0);
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                // A caption that says what a device word switched off
                // ("Port2(Disabled)") carries that word: its plain text is
                // none of it.
                static const QRegularExpression off(QStringLiteral("^(.*)\\((Disabled|Not Available)\\)$"));
                const QRegularExpressionMatch m = off.match(label->text());
                add(snapshot, key, m.hasMatch() ? m.captured(1) : label->text(), false);
                add(snapshot, key + QStringLiteral(" switched off"), m.hasMatch() ? m.captured(2) : QString(),
                    !m.hasMatch());
            } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                add(snapshot, key, box->isChecked() ? QStringLiteral("checked") : QString(), false);
            } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
                add(snapshot, key, radio->isChecked() ? QStringLiteral("checked") : QString(), false);
            } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                for (int r = 0; r < list->count(); ++r)
                    add(snapshot, key + QStringLiteral(" row %1").arg(r), list->item(r)->text(), false);
            } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
                for (int r = 0; r < table->rowCount(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < table->columnCount(); ++c)
                        cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
                    add(snapshot, key + QStringLiteral(" row %1").arg(r), cells.join(QLatin1Char('|')), false);
                }
            }
            // A plot's value axes name the unit their samples are in: an
            // axis without its unit shows none of it.
            if (auto* plot = qobject_cast<Plot*>(widget)) {
                for (int k = 0; k < plot->YAxisCount(); ++k) {
                    const IPlotAxisPtr axis = plot->YAxis(k);
                    if (!axis || !axis->GetVisible())
                        continue;
                    const QString title = axis->GetTitle();
                    add(snapshot, key + QStringLiteral(" axis %1 title").arg(k), title,
                        !title.contains(QLatin1Char('[')));
                }
            }
            collect(snapshot, widget, key);
        }
    }

    Snapshot snapshot()
    {
        Snapshot shown;
        collect(shown, app().shownPage(), QStringLiteral("page"));
        if (FormPage* pane = app().pageTable()[1])
            collect(shown, pane, QStringLiteral("pane1"));
        // The connection pane the user sees is the frame's.
        if (CForm2* pane = frame().connectionPane())
            collect(shown, pane, QStringLiteral("pane2"));
        // With the link down the strip says so in its own words, and the
        // panes say the same: those are no value of the device's.
        const bool down = shown.count(QStringLiteral("pane2/QLabel:1035"))
            && shown[QStringLiteral("pane2/QLabel:1035")].text == QLatin1String("Disconnected");
        bool lossShown = false;
        for (auto& [key, value] : shown) {
            if (value.text == QLatin1String("Loss of Communication")) {
                lossShown = true;
                value.none = true;
            }
        }
        if (down || lossShown) {
            for (auto& [key, value] : shown) {
                if (key.startsWith(QLatin1String("pane2/")) || key.contains(QLatin1String(":5001")))
                    value.none = true;
            }
        }
        EXPECT_EQ(down, lossShown) << "the connection pane and the strip say the same about the link";
        return shown;
    }

    // Presses every shown, enabled Apply of the page with nothing typed: the
    // device's settings stay as they were and no run starts.
    void applyWritesNothingUntyped(const std::string& row)
    {
        FormPage* page = app().shownPage();
        SimulatedPositioner& positioner = device(path());
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            if (button->text().remove(QLatin1Char('&')) != QLatin1String("Apply") || !button->isVisible()
                || !button->isEnabled())
                continue;
            const QByteArray before = positioner.settingsSnapshot();
            const double position = positioner.valve().positionPercent();
            const size_t sent = positioner.requests().size();
            button->click();
            processEvents();
            clock().advance(1500);
            const QByteArray after = positioner.settingsSnapshot();
            EXPECT_EQ(after, before) << row << ": Apply with nothing typed changed what the device holds\n"
                                     << changedLines(before, after).toStdString() << "sent:\n"
                                     << sentSince(sent).toStdString();
            EXPECT_NEAR(positioner.valve().positionPercent(), position, 1.0) << row << ": the valve moved";
        }
    }

    static QString changedLines(const QByteArray& before, const QByteArray& after)
    {
        const QList<QByteArray> was = before.split('\n');
        const QList<QByteArray> is = after.split('\n');
        QString out;
        for (const QByteArray& line : is) {
            if (!was.contains(line))
                out += QStringLiteral("  now ") + QString::fromLatin1(line) + QLatin1Char('\n');
        }
        for (const QByteArray& line : was) {
            if (!is.contains(line))
                out += QStringLiteral("  was ") + QString::fromLatin1(line) + QLatin1Char('\n');
        }
        return out;
    }

    QString sentSince(size_t from)
    {
        QString out;
        const auto& requests = device(path()).requests();
        for (size_t k = from; k < requests.size(); ++k)
            out += QStringLiteral("  -> ") + QString::fromLatin1(requests[k].bytes.toHex(' ')) + QLatin1Char('\n');
        return out;
    }

    void inject(const Read& read, SimFault fault, int times) { injectOn(device(path()), read, fault, times); }

    // Up to the second visit: shown, left, the device changed, shown again
    // (with `fault` on every exchange of `read` for the whole visit when
    // given: a page that asks again, or reads it on a timer soon after, gets
    // no answer either).
    struct Visits {
        Snapshot first;
        Snapshot second;
        std::vector<SimRequest> secondVisitRequests;
    };
    Visits visitTwice(const Read* read = nullptr, SimFault fault = SimFault::NoResponse)
    {
        Visits visits;
        startFresh();
        select(GetParam().code);
        clock().advance(FirstVisitMs);
        visits.first = snapshot();
        select(elsewhere());
        clock().advance(1000);
        device(path()).changeEverythingFromAnotherMaster();
        clock().advance(1000);
        const size_t from = device(path()).requests().size();
        if (read)
            inject(*read, fault, SimFaults::UntilCleared);
        select(GetParam().code);
        clock().advance(SecondVisitMs);
        visits.second = snapshot();
        SimTestHooks::faults(device(path())).clear();
        const auto& requests = device(path()).requests();
        visits.secondVisitRequests.assign(requests.begin() + qsizetype(from), requests.end());
        return visits;
    }

    bool sentSince(size_t from, const Read& read)
    {
        const auto& requests = device(path()).requests();
        return std::any_of(requests.begin() + qsizetype(from), requests.end(),
            [&read](const SimRequest& r) { return readOf(r) == read; });
    }

    // The device changes again while the page is shown, and from then on
    // every exchange of `read` fails with `fault` (none: the clean run). The
    // page is looked at `waitMs` later; a wait of 0 is found here as the
    // time the page's timers take to send `read`, and a little more.
    Snapshot changedWhileShown(const Read& read, const SimFault* fault, qint64& waitMs, bool& readSent)
    {
        device(path()).changeEverythingFromAnotherMaster();
        const size_t from = device(path()).requests().size();
        if (fault)
            inject(read, *fault, SimFaults::UntilCleared);
        if (waitMs == 0) {
            qint64 passed = 0;
            while (passed < TimerWatchMs && !sentSince(from, read)) {
                clock().advance(TimerStepMs);
                passed += TimerStepMs;
            }
            clock().advance(AfterTimerReadMs);
            waitMs = passed + AfterTimerReadMs;
        } else {
            clock().advance(waitMs);
        }
        readSent = sentSince(from, read);
        Snapshot shown = snapshot();
        SimTestHooks::faults(device(path())).clear();
        return shown;
    }

    // The page as it stands once its timers have sent `read` again, and a
    // little more; a wait of 0 is found here as that time, and kept, so
    // that a faulted run is looked at when the clean one was.
    Snapshot untilReadAgain(const Read& read, qint64& waitMs)
    {
        if (waitMs == 0) {
            const size_t from = device(path()).requests().size();
            while (waitMs < TimerCycleMs && !sentSince(from, read)) {
                clock().advance(TimerStepMs);
                waitMs += TimerStepMs;
            }
            waitMs += AfterTimerReadMs;
            clock().advance(AfterTimerReadMs);
        } else {
            clock().advance(waitMs);
        }
        return snapshot();
    }

    // The same reading: equal texts, or the same figure with decimals in the
    // same words apart from one step of its last decimal. The device's figures drift a
    // little with the time a lost reply costs.
    static bool sameReading(const QString& a, const QString& b)
    {
        if (a == b)
            return true;
        static const QRegularExpression figure(QStringLiteral("^(\\s*-?\\d+)(\\.(\\d+))?(.*)$"));
        const QRegularExpressionMatch ma = figure.match(a);
        const QRegularExpressionMatch mb = figure.match(b);
        if (!ma.hasMatch() || !mb.hasMatch() || ma.captured(3).isEmpty() || ma.captured(4) != mb.captured(4)
            || ma.captured(3).size() != mb.captured(3).size())
            return false;
        const double step = std::pow(10.0, -double(ma.captured(3).size()));
        const double va = (ma.captured(1) + ma.captured(2)).toDouble();
        const double vb = (mb.captured(1) + mb.captured(2)).toDouble();
        return std::abs(va - vb) <= step * 1.001;
    }

    // The same reading taken later: the page shown once more, or its timers
    // come round again, reads a live figure some seconds after the clean run
    // did (a temperature settling drifts by a tenth of a degree), and a log
    // entry the device stamped at a time the lost replies moved. A figure
    // within half a percent of the clean one, or a text alike but for its
    // date and time, is that reading; what another master changed between
    // the visits moves every figure by far more.
    static bool sameLaterReading(const QString& clean, const QString& again)
    {
        static const QRegularExpression figure(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)(.*)$"));
        const QRegularExpressionMatch mc = figure.match(clean);
        const QRegularExpressionMatch ma = figure.match(again);
        if (mc.hasMatch() && ma.hasMatch() && mc.captured(2) == ma.captured(2)) {
            const double c = mc.captured(1).toDouble();
            const double a = ma.captured(1).toDouble();
            if (std::abs(a - c) <= 0.005 * std::abs(c))
                return true;
        }
        static const QRegularExpression stamp(QStringLiteral("\\d{2}/\\d{2}/\\d{4}\\s+\\d{1,2}:\\d{2}:\\d{2}"));
        QString c = clean;
        QString a = again;
        return c.contains(stamp) && c.remove(stamp) == a.remove(stamp);
    }

    // The strip's active status is the device's highest one at the moment
    // it was read, and some of the device's statuses come and go with time
    // (the pilot relay's response): a lost reply's retries move the strip's
    // next read, which may then find another status the device holds. That
    // is the device's answer, as long as it is not the earlier reading's.
    bool deviceHoldsShownStatus(const QString& key, const QString& text, const Snapshot& earlier)
    {
        // The status box's colour and lit state go with the status it shows.
        for (const QLatin1String aspect : { QLatin1String(" colour"), QLatin1String(" lit") }) {
            if (key.endsWith(aspect)) {
                const QString box = key.chopped(aspect.size());
                const auto it = m_faulted.find(box);
                return it != m_faulted.end() && deviceHoldsShownStatus(box, it->second.text, earlier);
            }
        }
        // The strip's command source likewise: a later status read (the
        // panes refresh the strip as the link turns) may find the device's
        // mode changed since the clean run read it; status 2 is the digital
        // command mode.
        if (key.endsWith(QLatin1String(":5003"))) {
            const bool digital = device(path()).statusActive(2);
            return text == (digital ? QLatin1String("Digital") : QLatin1String("Analog"));
        }
        if (!key.endsWith(QLatin1String(":5002")))
            return false;
        static const QRegularExpression numbered(QStringLiteral("^(\\d+) - "));
        const QRegularExpressionMatch m = numbered.match(text);
        const auto it = earlier.find(key);
        return m.hasMatch() && m.captured(1).toInt() > 0 && device(path()).statusActive(m.captured(1).toInt())
            && (it == earlier.end() || it->second.text != text);
    }

    // A list that leaves out the rows hanging on a read that went
    // unanswered moves the rows after them up: a row shown is the device's
    // when it is, cell for cell, one of the rows the clean run lists.
    static bool aRowTheCleanRunLists(const QString& key, const Snapshot& clean, const Snapshot& faulted)
    {
        static const QRegularExpression cell(QStringLiteral("^(.*GridControl:\\d+) row (\\d+) column \\d+$"));
        const QRegularExpressionMatch m = cell.match(key);
        if (!m.hasMatch())
            return false;
        const QString grid = m.captured(1) + QStringLiteral(" row ");
        const auto cellsOf = [&grid](const Snapshot& shot, const QString& row) {
            std::map<QString, QString> cells;
            const QString rowPrefix = grid + row + QStringLiteral(" column ");
            for (const auto& [k, v] : shot)
                if (k.startsWith(rowPrefix) && !v.none)
                    cells[k.mid(rowPrefix.size())] = v.text;
            return cells;
        };
        const std::map<QString, QString> shown = cellsOf(faulted, m.captured(2));
        std::set<QString> cleanRows;
        for (const auto& [k, v] : clean) {
            const QRegularExpressionMatch c = cell.match(k);
            if (c.hasMatch() && c.captured(1) + QStringLiteral(" row ") == grid)
                cleanRows.insert(c.captured(2));
        }
        for (const QString& row : cleanRows) {
            const std::map<QString, QString> listed = cellsOf(clean, row);
            if (std::all_of(shown.begin(), shown.end(), [&listed](const auto& c) {
                    const auto it = listed.find(c.first);
                    return it != listed.end() && it->second == c.second;
                }))
                return true;
        }
        return false;
    }

    // Answered again, every group is back: each control that shows a value
    // in `clean` shows the same reading again (the device's figures may
    // drift by a step of their last decimal), not none and not a value an
    // earlier answer left.
    void expectEveryGroupBack(const std::string& row, const Snapshot& clean, const Snapshot& again)
    {
        m_faulted = again;
        for (const auto& [key, value] : clean) {
            if (value.none)
                continue;
            const auto it = again.find(key);
            if (it != again.end() && !it->second.none
                && (sameReading(value.text, it->second.text) || sameLaterReading(value.text, it->second.text)
                    || deviceHoldsShownStatus(key, it->second.text, {}) || aRowTheCleanRunLists(key, clean, again)))
                continue;
            ADD_FAILURE() << row << ", answered again: " << key.toStdString() << " shows "
                          << describe(again, key).toStdString() << "; the clean run shows \""
                          << value.text.toStdString() << "\"";
        }
    }

    // Each control shows what the clean run shows, or no value.
    void expectCleanOrNothing(
        const std::string& row, const Snapshot& clean, const Snapshot& earlier, const Snapshot& faulted)
    {
        m_faulted = faulted;
        for (const auto& [key, value] : faulted) {
            if (value.none)
                continue;
            const auto it = clean.find(key);
            if (it != clean.end() && !it->second.none && sameReading(it->second.text, value.text))
                continue;
            if (deviceHoldsShownStatus(key, value.text, earlier))
                continue;
            if (aRowTheCleanRunLists(key, clean, faulted))
                continue;
            ADD_FAILURE() << row << ": " << key.toStdString() << " shows \"" << value.text.toStdString()
                          << "\"; the clean run shows " << describe(clean, key).toStdString()
                          << ", the earlier reading " << describe(earlier, key).toStdString();
        }
    }

    // Every read of `reads` goes unanswered in the row's way from before the
    // page is shown until LossAfterShowMs after; then the device answers again.
    Snapshot openedInTheLoss(const std::vector<Read>& reads, const SimFault* fault, Snapshot* during)
    {
        startFresh();
        select(GetParam().code);
        clock().advance(FirstVisitMs);
        select(elsewhere());
        clock().advance(1000);
        device(path()).changeEverythingFromAnotherMaster();
        if (fault) {
            for (const Read& read : reads)
                inject(read, *fault, SimFaults::UntilCleared);
        }
        clock().advance(1000);
        select(GetParam().code);
        clock().advance(SecondVisitMs);
        if (during)
            *during = snapshot();
        clock().advance(LossAfterShowMs - SecondVisitMs);
        SimTestHooks::faults(device(path())).clear();
        clock().advance(BackWithinMs);
        return snapshot();
    }

    // The pages whose groups read on showing are not yet declared to the
    // page kit: their rows check the silent page only.
    void openedDuringTheLoss(const std::vector<Read>& reads)
    {
        const PageCase& c = GetParam();
        std::string list;
        for (const Read& read : reads)
            list += read.name() + "; ";
        RecordProperty("reads", list);
        if (reads.empty())
            return; // a page that reads nothing on showing has nothing to lose
        // The clean run looked at when the faulted one is, before and after.
        const Visits clean = visitTwice();
        const Snapshot cleanLater = openedInTheLoss(reads, nullptr, nullptr);
        Snapshot during;
        const std::string row = testName(c) + " opened during the loss, " + kindAt(c.kind).name;
        SCOPED_TRACE(row + ": " + list);
        const Snapshot after = openedInTheLoss(reads, &kindAt(c.kind).fault, &during);
        expectCleanOrNothing(row + ", while silent", clean.second, clean.first, during);
        std::cout << rowName(c) << ": " << reads.size() << " reads on show: " << list << std::endl;
        // Answered again, within one refresh period and without leaving the
        // page, the page shows what a clean visit shows by then.
        expectEveryGroupBack(row, cleanLater, after);
    }

    EnterOnEveryPrompt m_enter;
    Snapshot m_faulted;
};

TEST_P(UnansweredReadsOnEveryPage, NoControlShowsAValueNoReplyGaveAndApplyWritesNothingUntyped)
{
    const PageCase& c = GetParam();
    // The clean run: what each visit shows, and what the page reads when shown.
    const Visits clean = visitTwice();
    std::vector<Read> reads;
    for (const SimRequest& request : clean.secondVisitRequests) {
        const Read read = readOf(request);
        if (HartCommandTable::IsReadCommand(read.command) && std::find(reads.begin(), reads.end(), read) == reads.end())
            reads.push_back(read);
    }
    if (c.column == Column::OpenedDuringTheLoss) {
        openedDuringTheLoss(reads);
        return;
    }
    if (c.kind == 0 && c.column == Column::OnShow)
        applyWritesNothingUntyped("clean");
    // The reads the page's timers send: the clean run watched on for longer
    // than the slowest timer. A read only a timer sends has timer rows only.
    (void)visitTwice();
    std::vector<Read> timerReads;
    {
        const size_t from = device(path()).requests().size();
        clock().advance(TimerWatchMs);
        const auto& requests = device(path()).requests();
        for (size_t k = from; k < requests.size(); ++k) {
            const Read read = readOf(requests[k]);
            if (HartCommandTable::IsReadCommand(read.command)
                && std::find(timerReads.begin(), timerReads.end(), read) == timerReads.end())
                timerReads.push_back(read);
        }
    }
    int rows = 0;
    std::string list;
    if (c.column == Column::OnShow) {
        for (const Read& read : reads) {
            // A read the timers send again brings back on the timer what its
            // loss on show took: the clean run looked at when it has come round.
            const bool onTimer = std::find(timerReads.begin(), timerReads.end(), read) != timerReads.end();
            qint64 againMs = 0;
            Snapshot cleanAgain;
            if (onTimer) {
                (void)visitTwice();
                cleanAgain = untilReadAgain(read, againMs);
            }
            for (const FaultKind& kind : kindsFor(c.kind, read.misc())) {
                const std::string row = testName(c) + " " + read.name() + " on show, " + kind.name;
                SCOPED_TRACE(row);
                m_enter.texts.clear();
                const Visits faulted = visitTwice(&read, kind.fault);
                expectCleanOrNothing(row, clean.second, clean.first, faulted.second);
                if (onTimer)
                    expectEveryGroupBack(row + ", on the timer", cleanAgain, untilReadAgain(read, againMs));
                applyWritesNothingUntyped(row);
                // The page shown once more, the read answered: every group back.
                select(elsewhere());
                clock().advance(1000);
                select(c.code);
                clock().advance(SecondVisitMs);
                expectEveryGroupBack(row, clean.second, snapshot());
                ++rows;
                list += read.name() + "; ";
            }
        }
    } else {
        for (const Read& read : timerReads) {
            // The clean run with the device changed once more while the page is
            // shown, looked at once the timer has sent this read again.
            qint64 waitMs = 0;
            bool sent = false;
            (void)visitTwice();
            const Snapshot cleanLater = changedWhileShown(read, nullptr, waitMs, sent);
            ASSERT_TRUE(sent) << testName(c) << " " << read.name()
                              << ": the clean run's timers did not send it again within " << TimerWatchMs << " ms";
            qint64 againMs = 0;
            const Snapshot cleanAgain = untilReadAgain(read, againMs);
            for (const FaultKind& kind : kindsFor(c.kind, read.misc())) {
                const std::string row = testName(c) + " " + read.name() + " on the timer, " + kind.name;
                SCOPED_TRACE(row);
                const Visits before = visitTwice();
                const Snapshot faulted = changedWhileShown(read, &kind.fault, waitMs, sent);
                // A row whose read was never sent checks nothing: it fails.
                EXPECT_TRUE(sent) << row << ": the page's timers did not send the read within " << waitMs << " ms";
                expectCleanOrNothing(row, cleanLater, before.second, faulted);
                // Answered again, the page's timers bring every group back
                // without it being shown again.
                expectEveryGroupBack(row, cleanAgain, untilReadAgain(read, againMs));
                applyWritesNothingUntyped(row);
                ++rows;
                list += read.name() + "; ";
            }
        }
    }
    RecordProperty("rows", rows);
    RecordProperty("reads", list);
    std::cout << rowName(c) << ": " << reads.size() << " reads (" << timerReads.size() << " on timers), " << rows
              << " rows: " << list << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EveryPage, UnansweredReadsOnEveryPage, ::testing::ValuesIn(everyPageOnBothModels()),
    [](const ::testing::TestParamInfo<PageCase>& info) { return rowName(info.param); });

// The same four ways, now for the reads a run makes while it runs: its polls
// of the device's state and its reads of what the device recorded. An
// unanswered read judges nothing (no "completed" text appears, the run does
// not end, nothing is written that the run does not write anyway), and once
// the reads are answered again the run ends as a clean run ends.
//
// Runs with a focused test of their own are not repeated here:
// - both calibration runs (Actuator /Stroke /Friction and Stroke), their
//   state polls lost at the start, mid-run and over the end, and their flag
//   reads, in all four ways: CalibrationJudgedOnAnsweredReadsTest; the
//   other reads of their ticks (status, pressures) are rows here;
// - the data logger's samples lost, or of another variable, and what a run
//   with samples not read saves, loads and prints: DataLoggerTest
//   (ATickWhoseReadFailedAddsNoPointButTimeGoesOn) and DataLoggerRunEndsTest;
//   its status and pressure reads garbled, cut short or for another command
//   are rows here;
// - the analog input wizard's reads on its steps, in all four ways: its
//   state and flags on every step and its state reads after each Accept
//   (AnalogInputWizardTest: EveryStepShownWithItsFlagsAndStateUnanswered...,
//   AStepsCodeOrStateReadUnansweredShowsNoStatusUntilTheDeviceAnswers), its
//   live values (ALiveValueWhoseReadGoesUnansweredShowsNothingNotTheLastOne)
//   and its Finish (OnlyAFinishTheDeviceTakesBecomesItsRecord...);
// - the recorded blocks of step, ramp and partial stroke runs lost or cut
//   short: StepTestRunTest, RampTestRunTest, PstRunTest and PstRunEndsTest.
enum class RunPage { Step, Ramp, PartialStroke, HDRL, Trends, DataLogger, ActuatorCalibration, StrokeCalibration };

struct RunCase {
    SimModel model;
    RunPage run;
    int code;
    const char* name;
    Read read;
    // When the reads start going unanswered, after Start, and for how long.
    qint64 lostFromMs;
    qint64 lostForMs;
    // How many exchanges fail: every one in the window, or the first only
    // where a second loss in a row is the run's own limit.
    int losses;
    int statusId; // 0: the page has no status line
    const char* endText;
    // The stretch takes in the device's end of the run: the clean run ends
    // in it. Otherwise the stretch lies within the clean run, so that a run
    // ended in it was ended by the unanswered read.
    bool overTheEnd = false;
    // What the run sends only once an answered poll said the device's run
    // has ended (its read-out), 0 for none.
    int afterTheEnd = 0;
};

std::string runName(const RunCase& c)
{
    std::string name = std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name;
    std::string clean;
    for (char ch : name)
        clean += std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' ? ch : '_';
    return clean;
}

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << runName(c);
}

constexpr int UntilCleared = SimFaults::UntilCleared;

std::vector<RunCase> everyRunOnBothModels()
{
    const Read testStatus { 200, 0x92, NoWord, NoLong };
    const Read status { 202 };
    const Read trendRow { 181 };
    std::vector<RunCase> cases;
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        // The step test is over on the device about 7 s after Start; its
        // state is polled every 3 s.
        cases.push_back({ model, RunPage::Step, 42, "step polls lost at the start", testStatus, 0, 9000, UntilCleared,
            CStepTest::StatusEdit, "Test completed", false, 252 });
        cases.push_back({ model, RunPage::Step, 42, "step polls lost over the end", testStatus, 5000, 9000,
            UntilCleared, CStepTest::StatusEdit, "Test completed", true, 252 });
        // The one-way ramp records 44 s, polled every second.
        cases.push_back({ model, RunPage::Ramp, 41, "ramp polls lost mid-run", testStatus, 20000, 4000, UntilCleared,
            CRampTest::StatusEdit, "Test completed", false, 252 });
        cases.push_back({ model, RunPage::Ramp, 41, "ramp polls lost over the end", testStatus, 42000, 6000,
            UntilCleared, CRampTest::StatusEdit, "Test completed", true, 252 });
        cases.push_back({ model, RunPage::PartialStroke, 46, "partial stroke polls lost at the start", testStatus, 0,
            7000, UntilCleared, CPartialStrokeTest::StatusEdit, "Test completed", false, 175 });
        cases.push_back({ model, RunPage::PartialStroke, 46, "partial stroke polls lost over the end", testStatus, 6000,
            9000, UntilCleared, CPartialStrokeTest::StatusEdit, "Test completed", true, 175 });
        // A reading lost twice in a row ends the HDRL run without a result
        // (HDRLTestRunTest); once, it is asked again at once.
        cases.push_back({ model, RunPage::HDRL, 43, "HDRL reading lost mid-run", status, 21000, 7000, 1, 0, nullptr });
        // Each calibration tick reads the state and flags, then the
        // pressures and the status (actuator, every 4 s) or the status twice
        // (stroke, every 2 s).
        cases.push_back({ model, RunPage::ActuatorCalibration, 51, "actuator calibration status lost mid-run", status,
            8000, 12000, UntilCleared, CCalib_Actuator::StateEdit, nullptr });
        cases.push_back({ model, RunPage::ActuatorCalibration, 51, "actuator calibration pressure lost mid-run",
            Read { 200, NoByte, 0x62, NoLong }, 8000, 12000, UntilCleared, CCalib_Actuator::StateEdit, nullptr });
        cases.push_back({ model, RunPage::StrokeCalibration, 52, "stroke calibration status lost mid-run", status, 2000,
            3000, UntilCleared, CCalibrationStroke::StateEdit, nullptr });
        // A one-minute log, a sample every 5 s.
        cases.push_back(
            { model, RunPage::DataLogger, 44, "logged status lost", status, 10000, 10000, UntilCleared, 0, nullptr });
        cases.push_back({ model, RunPage::DataLogger, 44, "logged pressures lost", Read { 204 }, 10000, 10000,
            UntilCleared, 0, nullptr });
        cases.push_back({ model, RunPage::Trends, 45, "trend rows lost mid-retrieval", trendRow, 9000, 9000,
            UntilCleared, 0, nullptr });
    }
    return cases;
}

class EnterOrYesToMovement : public EnterOnEveryPrompt
{
public:
    int message(const Message& message) override
    {
        if (message.text.contains(QLatin1String("closure member movement"))) {
            texts << message.text;
            return Prompts::IdYes;
        }
        return EnterOnEveryPrompt::message(message);
    }
};

class UnansweredReadsDuringARun : public AppFrameTest, public ::testing::WithParamInterface<RunCase>
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        Prompts::install(&m_prompts);
    }

    const char* path() const { return GetParam().model == SimModel::K90 ? K90Path : K40Path; }
    SimulatedPositioner& positioner() { return device(path()); }

    void startFreshOnThePage()
    {
        m_app.reset();
        SimTestHooks::reset();
        m_prompts.texts.clear();
        if (GetParam().model == SimModel::K90) {
            startK90();
        } else {
            start({ QStringLiteral("/dSim/K40/PV-102") });
            positioner().setMiscByte(0x28, 0x20);
            tree().OnInitialUpdate();
        }
        clock().advance(2000);
        tree().SelectItem(tree().itemForCode(GetParam().code));
        processEvents();
        clock().advance(1000);
    }

    void startRun()
    {
        switch (GetParam().run) {
        case RunPage::Step: {
            auto& on = page<CStepTest>();
            on.setWindowText(CStepTest::StartEdit, QStringLiteral("30"));
            on.setWindowText(CStepTest::StopEdit, QStringLiteral("70"));
            on.setWindowText(CStepTest::HoldEdit, QStringLiteral("6"));
            on.OnStartTest();
            break;
        }
        case RunPage::Ramp: {
            auto& on = page<CRampTest>();
            on.setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
            on.setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
            on.setWindowText(CRampTest::HoldEdit, QStringLiteral("3"));
            on.setWindowText(CRampTest::DurationEdit, QStringLiteral("40"));
            on.controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(false);
            on.StartRampTest();
            break;
        }
        case RunPage::PartialStroke: {
            auto& on = page<CPartialStrokeTest>();
            on.setWindowText(CPartialStrokeTest::StartEdit, QStringLiteral("85"));
            on.setWindowText(CPartialStrokeTest::StopEdit, QStringLiteral("70"));
            on.setWindowText(CPartialStrokeTest::TimeToTargetEdit, QStringLiteral("1"));
            on.setWindowText(CPartialStrokeTest::DurationEdit, QStringLiteral("7"));
            on.StartPartialStrokeTest();
            break;
        }
        case RunPage::HDRL:
            page<CHDRLTest>().OnStart();
            break;
        case RunPage::Trends:
            page<CTrends>().OnRetrieve();
            break;
        case RunPage::ActuatorCalibration: {
            FormPage* shown = app().ReplaceView("CCalib_Actuator");
            ASSERT_NE(shown, nullptr);
            shown->ActivatePage();
            processEvents();
            auto& on = page<CCalib_Actuator>();
            on.setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("20"));
            on.setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("ABC"));
            on.controlAs<QAbstractButton>(CCalib_Actuator::StartButton)->click();
            break;
        }
        case RunPage::StrokeCalibration: {
            auto& on = page<CCalibrationStroke>();
            on.setWindowText(CCalibrationStroke::InitialsEdit, QStringLiteral("ABC"));
            on.controlAs<QAbstractButton>(CCalibrationStroke::StartButton)->click();
            break;
        }
        case RunPage::DataLogger: {
            auto& on = page<CDataLogger>();
            on.controlAs<QComboBox>(CDataLogger::IntervalCombo)->setCurrentText(QStringLiteral("5"));
            on.controlAs<QComboBox>(CDataLogger::UnitsCombo)->setCurrentText(QStringLiteral("Minute(s)"));
            on.durationField()->setValue(1);
            on.controlAs<QAbstractButton>(CDataLogger::StartButton)->click();
            break;
        }
        }
        processEvents();
    }

    bool running()
    {
        switch (GetParam().run) {
        case RunPage::Step:
            return page<CStepTest>().testRunning();
        case RunPage::Ramp:
            return page<CRampTest>().testRunning();
        case RunPage::PartialStroke:
            return page<CPartialStrokeTest>().testRunning();
        case RunPage::HDRL:
            return page<CHDRLTest>().running();
        case RunPage::Trends:
            return clock().dueIn(&page<CTrends>(), CTrends::RowTimerId) >= 0;
        case RunPage::DataLogger:
            return page<CDataLogger>().logging();
        case RunPage::ActuatorCalibration:
            return page<CCalib_Actuator>().calibrating();
        case RunPage::StrokeCalibration:
            return page<CCalibrationStroke>().calibrating();
        }
        return false;
    }

    // Every text the page shows, and every prompt put to the user.
    QStringList shownTexts()
    {
        QStringList out = m_prompts.texts;
        for (QWidget* widget : app().shownPage()->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget))
                out << label->text();
            else if (auto* line = qobject_cast<QLineEdit*>(widget))
                out << line->text();
            else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                for (int r = 0; r < list->count(); ++r)
                    out << list->item(r)->text();
            }
        }
        return out;
    }

    QStringList judgedSince(const QStringList& before)
    {
        QStringList judged;
        for (const QString& text : shownTexts()) {
            if (text.contains(QLatin1String("completed"), Qt::CaseInsensitive) && !before.contains(text))
                judged << text;
        }
        return judged;
    }

    // The writes sent from `from` on: a command, and for Misc its variable.
    std::vector<std::string> writesSince(size_t from)
    {
        std::vector<std::string> out;
        const auto& requests = positioner().requests();
        for (size_t k = from; k < requests.size(); ++k) {
            if (!HartCommandTable::IsReadCommand(requests[k].command))
                out.push_back(readOf(requests[k]).name());
        }
        return out;
    }

    size_t writesBetween(size_t from, size_t to)
    {
        size_t count = 0;
        const auto& requests = positioner().requests();
        for (size_t k = from; k < to && k < requests.size(); ++k)
            count += HartCommandTable::IsReadCommand(requests[k].command) ? 0 : 1;
        return count;
    }

    bool runToItsEnd(qint64 limitMs = 900000)
    {
        for (qint64 passed = 0; passed < limitMs && running(); passed += 500)
            clock().advance(500);
        return !running();
    }

    QString status() { return GetParam().statusId ? app().shownPage()->windowText(GetParam().statusId) : QString(); }

    EnterOrYesToMovement m_prompts;
};

TEST_P(UnansweredReadsDuringARun, AnUnansweredReadJudgesNothingAndTheNextAnsweredOneDecides)
{
    const RunCase& c = GetParam();
    // The clean run: what it writes over the same stretch, and how it ends.
    startFreshOnThePage();
    startRun();
    ASSERT_TRUE(running()) << runName(c) << ": the run did not start";
    clock().advance(c.lostFromMs);
    ASSERT_TRUE(running()) << runName(c) << ": the clean run ended before the stretch looked at";
    // Only what it writes while it runs: the writes of its end are the
    // judgement an unanswered read must not make.
    const size_t cleanFrom = positioner().requests().size();
    size_t cleanTo = cleanFrom;
    for (qint64 passed = 0; passed < c.lostForMs && running(); passed += 250) {
        cleanTo = positioner().requests().size();
        clock().advance(250);
    }
    if (!c.overTheEnd) {
        ASSERT_TRUE(running()) << runName(c) << ": the clean run ended within the stretch looked at";
    }
    std::vector<std::string> cleanWrites = writesSince(cleanFrom);
    cleanWrites.resize(std::min(cleanWrites.size(), writesBetween(cleanFrom, cleanTo)));
    ASSERT_TRUE(runToItsEnd());
    const QString cleanEnd = status();
    if (c.endText) {
        EXPECT_EQ(cleanEnd.toStdString(), c.endText);
    }

    for (const FaultKind& kind : UnansweredKinds) {
        const std::string row = runName(c) + ", " + kind.name;
        SCOPED_TRACE(row);
        startFreshOnThePage();
        startRun();
        ASSERT_TRUE(running());
        const QStringList shownAtStart = shownTexts();
        clock().advance(c.lostFromMs);
        const size_t from = positioner().requests().size();
        injectOn(positioner(), c.read, kind.fault, c.losses);
        clock().advance(c.lostForMs);
        const bool sent = std::any_of(positioner().requests().begin() + qsizetype(from), positioner().requests().end(),
            [&c](const SimRequest& r) { return readOf(r) == c.read; });
        EXPECT_TRUE(sent) << row << ": the run sent no " << c.read.name() << " while it went unanswered";
        EXPECT_TRUE(running()) << row << ": an unanswered read ended the run";
        if (c.afterTheEnd) {
            EXPECT_TRUE(std::none_of(positioner().requests().begin() + qsizetype(from), positioner().requests().end(),
                [&c](const SimRequest& r) { return r.command == c.afterTheEnd; }))
                << row << ": the read-out (" << c.afterTheEnd << ") started without an answered poll";
        }
        EXPECT_EQ(judgedSince(shownAtStart), QStringList()) << row << ": judged without an answer";
        for (const std::string& write : writesSince(from)) {
            EXPECT_NE(std::find(cleanWrites.begin(), cleanWrites.end(), write), cleanWrites.end())
                << row << ": wrote " << write << ", which the clean run does not write then";
        }
        SimTestHooks::faults(positioner()).clear();
        ASSERT_TRUE(runToItsEnd()) << row << ": answered again, the run did not end";
        EXPECT_EQ(status(), cleanEnd) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRun, UnansweredReadsDuringARun, ::testing::ValuesIn(everyRunOnBothModels()),
    [](const ::testing::TestParamInfo<RunCase>& info) { return runName(info.param); });

// The test settings the device holds (253) are one block, which the program
// also lays, apart, for a start to send. The pages that show the device's
// settings show them only from an answer: with the read on show unanswered,
// neither the first visit's settings nor what a start laid since shows as
// the device's. A start then still sends exactly what the user typed.
enum class SettingsPage { Step, Ramp, PartialStroke, Hub };

struct SettingsCase {
    SimModel model;
    SettingsPage page;
    int code;
    const char* name;
    uint8_t deviceType; // the type the device keeps with the block of this page's test
    // The edits the block fills, and what each shows of the two sets of
    // settings the device is given below.
    std::vector<int> edits;
    std::vector<const char*> firstShown;
    std::vector<const char*> secondShown;
};

std::string settingsName(const SettingsCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name;
}

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << settingsName(c);
}

// The device's settings on the first visit, then as another master left them.
constexpr std::array<float, 4> FirstSettings { 23.0f, 67.0f, 11.0f, 7.0f };
constexpr uint16_t FirstTimeToTarget = 345;
constexpr std::array<float, 4> SecondSettings { 37.0f, 81.0f, 17.0f, 9.0f };
constexpr uint16_t SecondTimeToTarget = 256;

std::vector<SettingsCase> everySettingsPageOnBothModels()
{
    using D = CDiagnosticsMain;
    std::vector<SettingsCase> cases;
    for (SimModel model : { SimModel::K90, SimModel::K40 }) {
        cases.push_back({ model, SettingsPage::Step, 42, "step", 1,
            { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit }, { "23", "67", "7" },
            { "37", "81", "9" } });
        cases.push_back({ model, SettingsPage::Ramp, 41, "ramp", 9,
            { CRampTest::StartEdit, CRampTest::StopEdit, CRampTest::DurationEdit, CRampTest::HoldEdit },
            { "23", "67", "11", "7" }, { "37", "81", "17", "9" } });
        cases.push_back({ model, SettingsPage::PartialStroke, 46, "partial_stroke", 1,
            { CPartialStrokeTest::StartEdit, CPartialStrokeTest::StopEdit, CPartialStrokeTest::TimeToTargetEdit,
                CPartialStrokeTest::DurationEdit },
            { "23", "67", "3.45", "7" }, { "37", "81", "2.56", "9" } });
        cases.push_back({ model, SettingsPage::Hub, 4, "diagnostics_hub", 1,
            { D::RampStartEdit, D::RampStopEdit, D::RampDurationEdit, D::RampHoldEdit, D::StepStartEdit,
                D::StepStopEdit, D::StepHoldEdit, D::PSTStartEdit, D::PSTStopEdit, D::PSTTimeToTargetEdit,
                D::PSTDurationEdit },
            { "23", "67", "11", "7", "23", "67", "7", "23", "67", "3.45", "7" },
            { "37", "81", "17", "9", "37", "81", "9", "37", "81", "2.56", "9" } });
    }
    return cases;
}

class UnansweredTestSettingsRead : public AppFrameTest, public ::testing::WithParamInterface<SettingsCase>
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        Prompts::install(&m_prompts);
    }

    const char* path() const { return GetParam().model == SimModel::K90 ? K90Path : K40Path; }
    SimulatedPositioner& positioner() { return device(path()); }

    void startFresh()
    {
        m_app.reset();
        SimTestHooks::reset();
        m_prompts.texts.clear();
        if (GetParam().model == SimModel::K90) {
            startK90();
        } else {
            start({ QStringLiteral("/dSim/K40/PV-102") });
            positioner().setMiscByte(0x28, 0x20);
            tree().OnInitialUpdate();
        }
        processEvents();
        clock().advance(2000);
    }

    void select(int code)
    {
        QTreeWidgetItem* item = tree().itemForCode(code);
        ASSERT_NE(item, nullptr) << code;
        tree().SelectItem(item);
        processEvents();
    }

    std::vector<std::string> shownSettings()
    {
        std::vector<std::string> shown;
        for (int edit : GetParam().edits)
            shown.push_back(app().shownPage()->windowText(edit).toStdString());
        return shown;
    }

    // First visit with the first settings, left, a start laid (as a page or
    // the hub lays one before it sends it) and the device's settings changed
    // by another master, then shown again with `fault` on the settings read.
    std::vector<std::string> secondVisit(const SimFault* fault)
    {
        const SettingsCase& c = GetParam();
        startFresh();
        positioner().setTestSettings(c.deviceType, FirstSettings, FirstTimeToTarget);
        select(c.code);
        clock().advance(3000);
        EXPECT_EQ(shownSettings(), std::vector<std::string>(c.firstShown.begin(), c.firstShown.end()))
            << "the first visit shows the device's settings";
        select(1);
        clock().advance(1000);
        DeviceData::SigSettingsRequestWords& laid = app().deviceData().SigSettingsRequest;
        laid.Floats = { 31.0f, 59.0f, 13.0f, 5.0f };
        laid.Word = 412;
        positioner().setTestSettings(c.deviceType, SecondSettings, SecondTimeToTarget);
        const size_t from = positioner().requests().size();
        // Lost as the page is shown and at the strip's first refresh, which
        // asks again while the settings show none.
        if (fault)
            injectOn(positioner(), Read { 253 }, *fault, 2);
        select(c.code);
        clock().advance(1500);
        const auto& requests = positioner().requests();
        EXPECT_TRUE(std::any_of(requests.begin() + qsizetype(from), requests.end(), [](const SimRequest& r) {
            return r.command == 253;
        })) << "the page read the device's settings as it was shown";
        EXPECT_TRUE(std::none_of(requests.begin() + qsizetype(from), requests.end(), [](const SimRequest& r) {
            return r.command == 233;
        })) << "showing the page started nothing";
        return shownSettings();
    }

    EnterOrYesToMovement m_prompts;
};

TEST_P(UnansweredTestSettingsRead, ShowsNeitherAnEarlierVisitsSettingsNorWhatAStartLaidAsTheDevices)
{
    const SettingsCase& c = GetParam();
    EXPECT_EQ(secondVisit(nullptr), std::vector<std::string>(c.secondShown.begin(), c.secondShown.end()))
        << settingsName(c) << ": answered, the second visit shows what the device holds now";
    const std::vector<std::string> blank(c.edits.size());
    for (const FaultKind& kind : UnansweredKinds) {
        const std::string row = settingsName(c) + ", 253 on show, " + kind.name;
        SCOPED_TRACE(row);
        EXPECT_EQ(secondVisit(&kind.fault), blank) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsPages, UnansweredTestSettingsRead,
    ::testing::ValuesIn(everySettingsPageOnBothModels()),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return settingsName(info.param); });

// After the settings read on show went unanswered, what the user types is
// what a start sends, byte for byte: nothing the program laid before (the
// figure a test does not use goes as 0, the time to target only with the
// partial stroke), nor the device's earlier settings.
class TypedSettingsStart : public AppFrameTest
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        Prompts::install(&m_prompts);
    }

    EnterOrYesToMovement m_prompts;
};

TEST_F(TypedSettingsStart, AStartAfterAnUnansweredSettingsReadSendsExactlyWhatWasTyped)
{
    const struct {
        const char* name;
        int code;
        std::vector<std::pair<int, const char*>> typed;
        const char* sent;
    } cases[] = {
        { "step", 42, { { CStepTest::StartEdit, "30" }, { CStepTest::StopEdit, "70" }, { CStepTest::HoldEdit, "6" } },
            "E9 14 01 0F 41 F0 00 00 42 8C 00 00 00 00 00 00 40 C0 00 00 00 00" },
        { "ramp", 41,
            { { CRampTest::StartEdit, "15" }, { CRampTest::StopEdit, "85" }, { CRampTest::HoldEdit, "3" },
                { CRampTest::DurationEdit, "40" } },
            "E9 14 09 0F 41 70 00 00 42 AA 00 00 42 20 00 00 40 40 00 00 00 00" },
        { "partial stroke", 46,
            { { CPartialStrokeTest::StartEdit, "85" }, { CPartialStrokeTest::StopEdit, "70" },
                { CPartialStrokeTest::TimeToTargetEdit, "1" }, { CPartialStrokeTest::DurationEdit, "7" } },
            "E9 14 01 0F 42 AA 00 00 42 8C 00 00 00 00 00 00 40 E0 00 00 00 64" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.reset();
        SimTestHooks::reset();
        startK90();
        clock().advance(2000);
        device().setTestSettings(1, FirstSettings, FirstTimeToTarget);
        // A start laid earlier, with every figure set.
        app().deviceData().SigSettingsRequest.Floats = { 31.0f, 59.0f, 13.0f, 5.0f };
        app().deviceData().SigSettingsRequest.Word = 412;
        // Lost as the page is shown and at the strip's first refresh, which
        // asks again while the settings show none.
        injectOn(device(), Read { 253 }, SimFault::NoResponse, 2);
        tree().SelectItem(tree().itemForCode(c.code));
        processEvents();
        clock().advance(1000);
        FormPage& shown = *app().shownPage();
        for (const auto& [edit, text] : c.typed)
            EXPECT_EQ(shown.windowText(edit), QString()) << edit << ": the unanswered read left it empty";
        for (const auto& [edit, text] : c.typed)
            shown.setWindowText(edit, QString::fromLatin1(text));
        device().clearRequests();
        switch (c.code) {
        case 42:
            page<CStepTest>().OnStartTest();
            break;
        case 41:
            page<CRampTest>().controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(false);
            page<CRampTest>().StartRampTest();
            break;
        default:
            page<CPartialStrokeTest>().StartPartialStrokeTest();
            break;
        }
        processEvents();
        EXPECT_EQ(framesOf(233), QStringList { QString::fromLatin1(c.sent) });
    }
}

} // namespace
