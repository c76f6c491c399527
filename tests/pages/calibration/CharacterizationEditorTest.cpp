#include "CharacterizationPageTest.h"
#include "FileOpenFailureText.h"
#include "RefusedNumberTip.h"

#include "SimFaults.h"
#include "automation/NumberText.h"

#include "controls/WinColor.h"
#include "ui/Pictures.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace
{
class CharacterizationEditorTest : public CharacterizationPageTest
{
protected:
    std::vector<double> plotted()
    {
        std::vector<double> out;
        const IPlotChannelPtr curve = editor().plot()->ChannelByName(QStringLiteral("CharCurve"));
        for (int i = 0; i < curve->Count(); ++i)
            out.push_back(curve->GetY(i));
        return out;
    }
    QStringList rows()
    {
        QStringList out;
        for (int k = 1; k <= Editor::PointRows; ++k)
            out << row(k);
        return out;
    }
    // The 21 points of the last Apply, as the device received them.
    std::vector<int> applied(const char* path)
    {
        const std::vector<SimRequest> first = device(path).requestsFor(213);
        const std::vector<SimRequest> second = device(path).requestsFor(245);
        if (first.empty() || second.empty())
            return {};
        std::vector<int> out;
        for (const QByteArray& bytes : { first.back().bytes, second.back().bytes }) {
            for (int at = 2; at + 1 < bytes.size(); at += 2)
                out.push_back(uint8_t(bytes[at]) << 8 | uint8_t(bytes[at + 1]));
        }
        return out;
    }
    // The plot, the 19 rows and what Apply writes all show `words` (hundredths),
    // the plot at the inputs 0, 5, ..., 100.
    void expectOneCurve(const std::vector<int>& words, const char* path)
    {
        ASSERT_EQ(words.size(), 21u);
        const IPlotChannelPtr curve = editor().plot()->ChannelByName(QStringLiteral("CharCurve"));
        ASSERT_EQ(curve->Count(), 21);
        // The plot holds each point at the rows' hundredths, not a digit more.
        for (int k = 0; k < 21; ++k) {
            EXPECT_EQ(curve->GetX(k), 5.0 * k) << "point " << k;
            EXPECT_EQ(curve->GetY(k), words[size_t(k)] / 100.0) << "the plot at point " << k;
        }
        EXPECT_EQ(curve->GetY(0), 0.0);
        EXPECT_EQ(curve->GetY(20), 100.0);
        for (int k = 1; k <= Editor::PointRows; ++k) {
            // A row the user typed keeps its text ("40" for 40.00).
            EXPECT_EQ(NumberText::toNumber(row(k)), words[size_t(k)] / 100.0) << "row " << k;
            EXPECT_EQ(spin(k), double(words[size_t(k)])) << "the spin of row " << k;
        }
        device(path).clearRequests();
        click(editor(), Editor::ApplyButton);
        EXPECT_EQ(applied(path), words) << "what Apply writes";
    }
    // The outputs of the curve Save writes, as the file holds them.
    std::vector<double> saved(const QString& name)
    {
        const QString path = tempPath(name);
        prompts().answerFile(path, QStringLiteral("Save Stroke Characterization As"));
        click(editor(), Editor::SaveButton);
        Plot file;
        file.LoadDataFile(path);
        const IPlotChannelPtr curve = file.ChannelByName(QStringLiteral("CharCurve"));
        return curve ? curve->data().ys : std::vector<double>();
    }
    // The user presses row k's spin arrow, the upper one or the lower one.
    void pressArrow(int k, bool up)
    {
        auto* spinBox = editor().controlAs<SpinEditBox>(Editor::PointSpins[size_t(k - 1)]);
        const QPointF at(spinBox->width() - 4, up ? 2 : spinBox->height() - 2);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, spinBox->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(spinBox, &press);
    }
};
} // namespace

TEST_F(CharacterizationEditorTest, FirstVisitReadsTheActuatorThenTheDeviceCurveAndRetrieveStopsTheActuatorRead)
{
    showSelection();
    click(info(), Info::CustomizeButton);
    EXPECT_EQ(joined(sent()), "230, 246, 173, 220, 202, 212, 244");
    EXPECT_EQ(text(Editor::RangeabilityEdit), QStringLiteral("30"));
    EXPECT_EQ(text(Editor::SettingEdit), QStringLiteral("Linear"));
    EXPECT_EQ(text(Editor::StrokeLengthEdit), QStringLiteral("1.50"));
    EXPECT_EQ(text(Editor::StrokeUnitLabel), QStringLiteral("in.")) << "the simulated valve reports travel in inches";
    EXPECT_EQ(row(1), QStringLiteral(" 5.00")) << "the simulated device's curve is linear";
    EXPECT_EQ(row(19), QStringLiteral("95.00"));
    EXPECT_EQ(spin(10), 5000.0);
    EXPECT_EQ(plotted().size(), 21u);
    EXPECT_EQ(editor().progress()->value(), 19);

    // A second visit before Retrieve reads the actuator again and resets the rangeability.
    type(Editor::RangeabilityEdit, QStringLiteral("77"));
    click(editor(), Editor::BackButton);
    device().clearRequests();
    click(info(), Info::CustomizeButton);
    EXPECT_EQ(joined(sent()), "230, 246, 173, 220, 202, 212, 244");
    EXPECT_EQ(text(Editor::RangeabilityEdit), QStringLiteral("30"));

    device().clearRequests();
    click(editor(), Editor::RetrieveButton);
    EXPECT_EQ(joined(sent()), "246, 173, 220, 202, 212, 244");
    EXPECT_TRUE(editor().retrieved());
    type(Editor::RangeabilityEdit, QStringLiteral("77"));
    click(editor(), Editor::BackButton);
    device().clearRequests();
    click(info(), Info::CustomizeButton);
    EXPECT_EQ(joined(sent()), "246, 173, 220, 202, 212, 244");
    EXPECT_EQ(text(Editor::RangeabilityEdit), QStringLiteral("77"));
}

TEST_F(CharacterizationEditorTest, EditsSpinsAndPlotFollowEachOther)
{
    showEditor();
    struct Case {
        int row;
        const char* typed;
        double plottedValue;
        double spinValue;
    };
    const Case cases[] = {
        { 2, "8.25", 8.25, 825 },
        { 9, "135", 100, 10000 },
        { 4, "-3", 0, 0 },
        // A text that is no number moves neither: they keep the device's point.
        { 6, "abc", 30, 3000 },
        { 7, "12abc", 35, 3500 },
        { 8, "0x20", 40, 4000 },
        { 5, "1,5", 25, 2500 },
    };
    for (const Case& c : cases) {
        typeRow(c.row, QString::fromLatin1(c.typed));
        EXPECT_EQ(curveY(editor().plot(), c.row), c.plottedValue) << c.typed;
        EXPECT_EQ(spin(c.row), c.spinValue) << c.typed;
        EXPECT_EQ(row(c.row), QString::fromLatin1(c.typed)) << "the edit keeps what was typed";
    }
    // A step of the spin writes its value into the edit, once.
    editor().pointSpin(3)->setValue(1250);
    EXPECT_EQ(row(3), QStringLiteral("12.5"));
    EXPECT_EQ(curveY(editor().plot(), 3), 12.5);
    EXPECT_EQ(spin(3), 1250.0);
}

TEST_F(CharacterizationEditorTest, RangeabilityIsHeldToItsRangeWhenTheEditIsLeft)
{
    showEditor();
    QWidget* edit = editor().control(Editor::RangeabilityEdit);
    const std::pair<const char*, const char*> cases[]
        = { { "7", "30" }, { "301", "300" }, { "88.9", "88" }, { "500", "300" }, { "45.7", "45" }, { "x", "45" },
              // A text that is no number leaves the value held before.
              { "0x20", "45" }, { "12abc", "45" }, { "1,5", "45" } };
    for (const auto& [typed, kept] : cases) {
        type(Editor::RangeabilityEdit, QString::fromLatin1(typed));
        leave(edit);
        EXPECT_EQ(text(Editor::RangeabilityEdit), QString::fromLatin1(kept)) << typed;
        EXPECT_EQ(editor().rangeabilitySpin()->intValue(), QString::fromLatin1(kept).toInt()) << typed;
    }
    // The spin's own steps show in the edit.
    editor().rangeabilitySpin()->setIntValue(50);
    EXPECT_EQ(text(Editor::RangeabilityEdit), QStringLiteral("50"));
    click(editor(), Editor::EqualPercentButton);
    EXPECT_EQ(row(10), QStringLiteral("12.14"));
    EXPECT_EQ(row(19), QStringLiteral("80.23"));
    EXPECT_EQ(editor().progress()->value(), 95);

    // Out of range, the button only refreshes the edits from the plot.
    editor().rangeabilitySpin()->setValueSilently(500);
    typeRow(10, QStringLiteral("33"));
    click(editor(), Editor::EqualPercentButton);
    EXPECT_EQ(row(10), QStringLiteral("33.00"));
}

TEST_F(CharacterizationEditorTest, DefaultEqualPercentLoadAndResetTheCurve)
{
    showEditor();
    const std::vector<double> read = plotted();
    click(editor(), Editor::DefaultButton);
    EXPECT_EQ(row(1), QStringLiteral(" 8.66"));
    EXPECT_EQ(row(10), QStringLiteral("58.47"));
    EXPECT_EQ(row(19), QStringLiteral("94.45"));
    EXPECT_EQ(spin(2), 1624.0);
    click(editor(), Editor::ResetButton);
    EXPECT_EQ(plotted(), read);
    EXPECT_EQ(row(1), QStringLiteral(" 5.00"));

    // After Apply the reset restores the curve applied, the one the device holds.
    typeRow(10, QStringLiteral("70"));
    click(editor(), Editor::ApplyButton);
    click(editor(), Editor::DefaultButton);
    click(editor(), Editor::ResetButton);
    EXPECT_EQ(row(10), QStringLiteral("70.00"));
    EXPECT_EQ(row(9), QStringLiteral("45.00"));
}

TEST_F(CharacterizationEditorTest, ResetAfterApplyingTheDefaultCurveBringsBackTheCurveTheDeviceHolds)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        showSelection(path);
        click(info(), Info::CustomizeButton);
        ASSERT_EQ(row(1), QStringLiteral(" 5.00"));
        click(editor(), Editor::DefaultButton);
        click(editor(), Editor::ApplyButton);
        click(editor(), Editor::ResetButton);
        const QStringList reset = rows();
        EXPECT_EQ(reset.first(), QStringLiteral(" 8.66"));
        EXPECT_EQ(reset[9], QStringLiteral("58.47"));
        EXPECT_EQ(reset.last(), QStringLiteral("94.45"));
        // The device holds just that: Retrieve shows the same rows, and
        // Apply after the reset writes the default curve again.
        const std::vector<double> drawn = plotted();
        click(editor(), Editor::RetrieveButton);
        EXPECT_EQ(rows(), reset);
        EXPECT_EQ(plotted(), drawn);
        click(editor(), Editor::ResetButton);
        device(path).clearRequests();
        click(editor(), Editor::ApplyButton);
        EXPECT_EQ(hexOf(213, path),
            std::vector<std::string>({ "16 D5 14 00 00 03 62 06 58 09 0D 0B C3 0D CB 0F D3 11 BE 13 AA 15 40" }));
        EXPECT_EQ(hexOf(245, path),
            std::vector<std::string>({ "18 F5 16 16 D7 18 5F 19 E7 1B 73 1C FF 1E 89 20 13 21 66 22 B9 24 E5 27 10" }));
        m_app.reset();
    }
}

TEST_F(CharacterizationEditorTest, ApplyWritesTheStrokeThenThePointsAsTyped)
{
    showEditor();
    typeRow(2, QStringLiteral("8.29"));
    typeRow(5, QStringLiteral("0"));
    typeRow(12, QStringLiteral("100"));
    typeRow(3, QStringLiteral("16.24"));
    click(editor(), Editor::ApplyButton);
    EXPECT_TRUE(prompts().records().empty()) << "no question asked";
    EXPECT_EQ(joined(sent()), "201 word 0x74, 213, 245");
    EXPECT_EQ(hexOf(201), std::vector<std::string>({ "0C C9 0A EE 00 74 00 96 FE 00 00 00 00" }));
    EXPECT_EQ(hexOf(213),
        std::vector<std::string>({ "16 D5 14 00 00 01 F4 03 3D 06 58 07 D0 00 00 0B B8 0D AC 0F A0 11 94" }));
    EXPECT_EQ(hexOf(245),
        std::vector<std::string>({ "18 F5 16 13 88 15 7C 27 10 19 64 1B 58 1D 4C 1F 40 21 34 23 28 25 1C 27 10" }));
    // The device now holds that stroke and that curve.
    device().clearRequests();
    click(editor(), Editor::BackButton);
    click(info(), Info::CustomizeButton);
    EXPECT_EQ(text(Editor::StrokeLengthEdit), QStringLiteral("1.50"));
    EXPECT_EQ(row(2), QStringLiteral(" 8.29"));
    EXPECT_EQ(row(12), QStringLiteral("100.00"));
}

TEST_F(CharacterizationEditorTest, APointTheDeviceCannotTakeIsMarkedAndApplyWritesNothing)
{
    showSelection(K40Path);
    click(info(), Info::CustomizeButton);
    const QLabel* mark = editor().controlAs<QLabel>(Editor::PointMarks[4]);
    auto marked = [mark](int icon) { return mark->pixmap().toImage() == Pictures::load(icon).toImage(); };
    ASSERT_TRUE(marked(139));
    // The device keeps hundredths of a percent: what would be cut into the
    // range, or to another hundredth, is refused as typed, key by key.
    for (const char* typed : { "abc", "150", "-50", "100.01", "-0.01", "", "12abc", "1e300", "0x20", "1,5", "nan", "-1",
             "-0.001", "100.001", "12.345" }) {
        SCOPED_TRACE(typed);
        typeRowKeys(5, typed);
        EXPECT_EQ(row(5), QString::fromLatin1(typed)) << "the edit keeps what was typed";
        EXPECT_TRUE(marked(138));
        EXPECT_EQ(mark->toolTip(), refusedTip(typed, "Please enter values between 0 and 100 in steps of 0.01"));
        device(K40Path).clearRequests();
        click(editor(), Editor::ApplyButton);
        EXPECT_EQ(joined(sent(K40Path)), "");
        EXPECT_EQ(row(5), QString::fromLatin1(typed)) << "the edit keeps what was typed";
    }
    EXPECT_TRUE(logTexts().contains(QStringLiteral(
        "Write_Charact_cmd not sent: a point is not one of the values between 0 and 100 in steps of 0.01")));
    // Nor is a curve file written while "12.345" stands in a row the plot draws as 12.35: no
    // file is asked for, no tag read.
    device(K40Path).clearRequests();
    click(editor(), Editor::SaveButton);
    EXPECT_TRUE(prompts().records().empty());
    EXPECT_EQ(joined(sent(K40Path)), "");
    EXPECT_TRUE(logTexts().contains(
        QStringLiteral("Curve file not saved: a point is not one of the values between 0 and 100 in steps of 0.01")));

    // Put right, the 25 % point goes out as typed: 2500 hundredths.
    const std::pair<const char*, const char*> taken[] = { { "25", "09 C4" }, { "0", "00 00" }, { "2.5", "00 FA" },
        { "5.5", "02 26" }, { "12.34", "04 D2" }, { "100", "27 10" } };
    for (const auto& [typed, word] : taken) {
        SCOPED_TRACE(typed);
        typeRowKeys(5, typed);
        EXPECT_TRUE(marked(139));
        device(K40Path).clearRequests();
        click(editor(), Editor::ApplyButton);
        EXPECT_EQ(joined(sent(K40Path)), "201 word 0x74, 213, 245");
        EXPECT_EQ(hexOf(213, K40Path).back().substr(3 * 13, 5), word);
    }
}

TEST_F(CharacterizationEditorTest, StrokeIsWrittenOnlyWhenReadSinceActivationOrTyped)
{
    startK90();
    clock().advance(2000);
    select(CharacterizationCode);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 173);
    click(info(), Info::CustomizeButton);
    device().clearRequests();
    click(editor(), Editor::ApplyButton);
    EXPECT_EQ(joined(sent()), "213, 245");
    EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Misc_cmd not sent: no Read_Valve_Travel_Cycle_Count reply")));

    // A stroke the user typed is written, read as a decimal.
    type(Editor::StrokeLengthEdit, QStringLiteral("1.99"));
    device().clearRequests();
    click(editor(), Editor::ApplyButton);
    EXPECT_EQ(hexOf(201), std::vector<std::string>({ "0C C9 0A EE 00 74 00 C7 FE 00 00 00 00" }));
    EXPECT_EQ(device().miscWord(0x74), 199);
}

TEST_F(CharacterizationEditorTest, AppliedCustomCurveMovesTheSimulatedValve)
{
    showEditor();
    // A well-kept valve: little stick-slip to carry it past where the curve puts it.
    ValveModelParams smooth = device().physics();
    smooth.staticFrictionLbf = 40.0;
    smooth.dynamicFrictionLbf = 30.0;
    device().setPhysics(smooth);
    typeRow(10, QStringLiteral("70"));
    click(editor(), Editor::ApplyButton);
    click(editor(), Editor::BackButton);
    info().overrideToggle()->setValue(true);
    emit info().overrideToggle()->changed();
    info().combo()->setCurrentIndex(2);
    emit info().combo()->activated(2);
    click(info(), Info::ApplyButton);
    device().setAnalogCommand(50);
    clock().advance(20000);
    EXPECT_NEAR(device().valve().positionPercent(), 70.0, 0.5);
    device().setAnalogCommand(100);
    clock().advance(20000);
    EXPECT_GT(device().valve().positionPercent(), 99.0);
}

TEST_F(CharacterizationEditorTest, SavedCurveLoadsBackAndAForeignFileIsRefused)
{
    startK90();
    device().setTag(QByteArray("LV/7"));
    clock().setLocalStart(QDateTime(QDate(2032, 1, 9), QTime(6, 7, 0)));
    clock().advance(2000);
    select(CharacterizationCode);
    click(info(), Info::CustomizeButton);
    click(editor(), Editor::DefaultButton);
    const QStringList defaults = rows();
    const std::vector<double> drawn = plotted();
    const QString path = tempPath(QStringLiteral("default.curve"));
    prompts().answerFile(path, QStringLiteral("Save Stroke Characterization As"));
    device().clearRequests();
    click(editor(), Editor::SaveButton);
    EXPECT_EQ(joined(sent()), "13");
    ASSERT_EQ(prompts().records().size(), 1u);
    const Prompts::FileDialog dialog = prompts().records()[0].dialog;
    EXPECT_EQ(dialog.initialName, QStringLiteral("LV_7_2032_1_9_6h_7m.curve"));
    EXPECT_EQ(dialog.filter, QStringLiteral("(*.curve)|*.curve|"));
    EXPECT_TRUE(app().records().m_StrokeCharacterizationReport.m_strTag.toQString().startsWith(QStringLiteral("LV/7")));
    // The file is a seed of the plot data file fuzzer's corpus.
    keepAsFuzzSeed(path, QStringLiteral("default_curve.curve"));
    // Saved while the tag read goes unanswered, the name says so, never the
    // "NO-TAG" of a device without one, nor the tag an earlier read left.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 13);
    prompts().clearRecords();
    prompts().answerFile(std::nullopt, QStringLiteral("Save Stroke Characterization As"));
    click(editor(), Editor::SaveButton);
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].dialog.initialName, QStringLiteral("TAG-NOT-READ_2032_1_9_6h_7m.curve"));

    click(editor(), Editor::ResetButton);
    EXPECT_NE(rows(), defaults);
    prompts().answerFile(std::nullopt, QStringLiteral("Open Stroke Characterization"));
    click(editor(), Editor::LoadButton);
    EXPECT_NE(rows(), defaults) << "Cancel changes nothing";
    prompts().answerFile(path, QStringLiteral("Open Stroke Characterization"));
    click(editor(), Editor::LoadButton);
    EXPECT_EQ(rows(), defaults);
    EXPECT_EQ(plotted(), drawn);

    // A curve file whose point lies beyond 100 %: refused, the rows stay.
    Plot spike;
    spike.LoadDataFile(path);
    spike.ChannelByName(QStringLiteral("CharCurve"))->SetY(5, 1e300);
    const QString spiked = tempPath(QStringLiteral("spike.curve"));
    spike.SaveDataFile(spiked);
    prompts().clearRecords();
    prompts().answerFile(spiked);
    const QString spikeBox = FileOpenFailureText(
        spiked, QStringLiteral("Row 6 of its curve, at input 25 %, holds 1e+300 %, outside 0 to 100 %."));
    prompts().answerMessage(Prompts::IdOk, spikeBox);
    click(editor(), Editor::LoadButton);
    EXPECT_EQ(prompts().messageTexts(), QStringList { spikeBox });
    EXPECT_EQ(rows(), defaults) << "the rows stay";
    EXPECT_EQ(plotted(), drawn) << "and so does the curve drawn beside them";
    device().clearRequests();
    click(editor(), Editor::ApplyButton);
    EXPECT_EQ(hexOf(213).back().substr(3 * 13, 5), "0D CB") << "the default 35.31 % at 25 %, not 100 %";

    // Another program's file under the curve's name.
    Plot trends;
    trends.AddChannel();
    trends.Channel(0)->SetName(QStringLiteral("Position"));
    trends.Channel(0)->AddXY(1, 2);
    const QString foreign = tempPath(QStringLiteral("trends.curve"));
    trends.SaveDataFile(foreign);
    prompts().answerFile(foreign);
    prompts().answerMessage(
        Prompts::IdOk, FileOpenFailureText(foreign, QStringLiteral("It has no channel \"CharCurve\".")));
    click(editor(), Editor::LoadButton);
    EXPECT_EQ(plotted(), drawn) << "the curve stays";
    EXPECT_EQ(rows(), defaults) << "the rows stay";
    // The page still works.
    click(editor(), Editor::EqualPercentButton);
    EXPECT_EQ(curvePoints(editor().plot()), 21);
    EXPECT_EQ(row(10), QStringLiteral("14.92"));
}

TEST_F(CharacterizationEditorTest, GrabbedEditorShowsTheCurveColourAtItsPlottedPoint)
{
    showEditor();
    editor().resize(editor().sizeHint().expandedTo(QSize(900, 760)));
    typeRow(10, QStringLiteral("70"));
    const IPlotPtr plot = editor().plot();
    const QRectF area = plot->plotArea();
    const QPoint at(qRound(area.left() + area.width() * 0.5), qRound(area.bottom() - area.height() * 0.7));
    const QImage image = editor().grab().toImage();
    const QPoint onPage = plot->mapTo(&editor(), at);
    const QColor expected = WinColor::toQColor(CharacterizationCurve::Colour);
    bool found = false;
    for (int dx = -2; dx <= 2 && !found; ++dx) {
        for (int dy = -2; dy <= 2 && !found; ++dy)
            found = image.pixelColor(onPage + QPoint(dx, dy)) == expected;
    }
    EXPECT_TRUE(found) << "no CharCurve colour near (50, 70)";
    image.save(tempPath(QStringLiteral("editor.png")));
}

TEST_F(CharacterizationEditorTest, TheWarningStandsAboveItsTextAndBothColumnHeadsShareThePageFont)
{
    showEditor();
    const QRect banner = editor().control(Editor::WarningLabel)->geometry();
    const QRect warning = editor().control(Editor::WarningText)->geometry();
    EXPECT_LE(banner.bottom(), warning.top()) << "the banner is above its text";
    EXPECT_EQ(banner.left(), warning.left()) << "both start at the same left edge";

    QList<QLabel*> heads;
    for (QLabel* label : editor().findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() == QLatin1String("Input Signal %") || label->text() == QLatin1String("Output Signal %"))
            heads << label;
    }
    ASSERT_EQ(heads.size(), 2);
    for (QLabel* head : heads) {
        EXPECT_EQ(head->font(), editor().font()) << head->text().toStdString();
        EXPECT_LE(QFontMetrics(head->font()).horizontalAdvance(head->text()), head->width())
            << head->text().toStdString() << " on one line";
    }
}

TEST_F(CharacterizationEditorTest, ACurveFileIsTakenOnlyWhenItIsOneTheEditorCanHold)
{
    showSelection(K40Path);
    click(info(), Info::CustomizeButton);
    // The editor's own file: the default curve with a dip the user typed at
    // 50 %, below the 45 % point, which the rows allow.
    click(editor(), Editor::DefaultButton);
    typeRow(10, QStringLiteral("40"));
    const QString own = tempPath(QStringLiteral("own.curve"));
    prompts().answerFile(own, QStringLiteral("Save Stroke Characterization As"));
    click(editor(), Editor::SaveButton);
    ASSERT_TRUE(prompts().messages().empty());

    using Points = std::vector<std::pair<double, double>>;
    const auto spoilt = [&](const char* name, const std::function<void(Points&)>& spoil) {
        Plot file;
        file.LoadDataFile(own);
        const IPlotChannelPtr curve = file.ChannelByName(QStringLiteral("CharCurve"));
        Points points;
        for (int i = 0; i < curve->Count(); ++i)
            points.emplace_back(curve->GetX(i), curve->GetY(i));
        spoil(points);
        curve->Clear();
        for (const auto& [x, y] : points)
            curve->AddXY(x, y);
        const QString path = tempPath(QString::fromLatin1(name));
        file.SaveDataFile(path);
        return path;
    };
    struct Refused {
        QString path;
        const char* reason;
    };
    const Refused refused[] = {
        { spoilt("off_grid.curve",
              [](Points& p) {
                  for (int k = 0; k < 20; ++k)
                      p[size_t(k)].first += 1.0;
              }),
            "Row 1 of its curve lies at input 1 %, not 0 %." },
        // Between two rows, though its whole number is the 35 % row's.
        { spoilt("between_rows.curve", [](Points& p) { p[7].first = 35.5; }),
            "Row 8 of its curve lies at input 35.5 %, not 35 %." },
        { spoilt("other_ends.curve",
              [](Points& p) {
                  p[0].second = 20.0;
                  p[20].second = 80.0;
              }),
            "Row 1 of its curve, at input 0 %, holds 20 %, not 0 %." },
        { spoilt("far_end.curve", [](Points& p) { p[20].second = 80.0; }),
            "Row 21 of its curve, at input 100 %, holds 80 %, not 100 %." },
        { spoilt("reversed.curve",
              [](Points& p) {
                  const Points was = p;
                  for (size_t k = 0; k < 21; ++k)
                      p[k].second = was[20 - k].second;
              }),
            "Row 1 of its curve, at input 0 %, holds 100 %, not 0 %." },
        { spoilt("missing.curve", [](Points& p) { p.erase(p.begin() + 7); }),
            "Its curve does not hold 21 points: it holds 20." },
    };

    // The editor shows the device's linear curve while each is refused.
    click(editor(), Editor::ResetButton);
    std::vector<int> linear;
    for (int k = 0; k <= 20; ++k)
        linear.push_back(500 * k);
    expectOneCurve(linear, K40Path);
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.reason);
        prompts().clearRecords();
        prompts().answerFile(r.path, QStringLiteral("Open Stroke Characterization"));
        const QString box = FileOpenFailureText(r.path, QString::fromLatin1(r.reason));
        prompts().answerMessage(Prompts::IdOk, box);
        click(editor(), Editor::LoadButton);
        EXPECT_EQ(prompts().messageTexts(), QStringList { box });
        const QString logged
            = QStringLiteral("File open error. ") + r.path + QStringLiteral(": ") + QString::fromLatin1(r.reason);
        const QStringList lines = logTexts();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(logged); }))
            << logged.toStdString();
        expectOneCurve(linear, K40Path);
    }

    // The editor's own file is drawn, rowed and written as it was saved.
    prompts().clearRecords();
    prompts().answerFile(own, QStringLiteral("Open Stroke Characterization"));
    click(editor(), Editor::LoadButton);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(rows(),
        QStringList({ " 8.66", "16.24", "23.17", "30.11", "35.31", "40.51", "45.42", "50.34", "54.40", "40.00", "62.39",
            "66.31", "70.27", "74.23", "78.17", "82.11", "85.50", "88.89", "94.45" }));
    expectOneCurve({ 0, 866, 1624, 2317, 3011, 3531, 4051, 4542, 5034, 5440, 4000, 6239, 6631, 7027, 7423, 7817, 8211,
                       8550, 8889, 9445, 10000 },
        K40Path);
    EXPECT_EQ(hexOf(213, K40Path),
        std::vector<std::string>({ "16 D5 14 00 00 03 62 06 58 09 0D 0B C3 0D CB 0F D3 11 BE 13 AA 15 40" }));
    EXPECT_EQ(hexOf(245, K40Path),
        std::vector<std::string>({ "18 F5 16 0F A0 18 5F 19 E7 1B 73 1C FF 1E 89 20 13 21 66 22 B9 24 E5 27 10" }));
}

TEST_F(CharacterizationEditorTest, AfterEveryChangeOfTheCurveThePlotTheRowsAndApplyAreOneCurve)
{
    showEditor();
    // A device whose end words were written otherwise: 5 % at 0 %, and the
    // 100 % point as the word 100; a linear curve between them.
    std::array<uint16_t, 21> held {};
    held[0] = 500;
    for (size_t k = 1; k < 20; ++k)
        held[k] = uint16_t(500 * k);
    held[20] = 100;
    deviceCurve(held);
    click(editor(), Editor::RetrieveButton);
    std::vector<int> linear;
    for (int k = 0; k <= 20; ++k)
        linear.push_back(500 * k);
    // Checked before any Apply: the reset brings back the curve read.
    click(editor(), Editor::DefaultButton);
    click(editor(), Editor::ResetButton);
    {
        SCOPED_TRACE("Reset");
        expectOneCurve(linear, K90Path);
    }
    click(editor(), Editor::DefaultButton);
    {
        SCOPED_TRACE("Default");
        expectOneCurve({ 0, 866, 1624, 2317, 3011, 3531, 4051, 4542, 5034, 5440, 5847, 6239, 6631, 7027, 7423, 7817,
                           8211, 8550, 8889, 9445, 10000 },
            K90Path);
    }
    typeRow(10, QStringLiteral("40"));
    typeRow(3, QStringLiteral("12.5"));
    {
        SCOPED_TRACE("typed");
        expectOneCurve({ 0, 866, 1624, 1250, 3011, 3531, 4051, 4542, 5034, 5440, 4000, 6239, 6631, 7027, 7423, 7817,
                           8211, 8550, 8889, 9445, 10000 },
            K90Path);
    }
    // The device's ends written otherwise again, under another curve.
    for (size_t k = 1; k < 20; ++k)
        held[k] = uint16_t(400 * k);
    deviceCurve(held);
    click(editor(), Editor::RetrieveButton);
    {
        SCOPED_TRACE("Retrieve");
        std::vector<int> read;
        for (int k = 0; k < 20; ++k)
            read.push_back(400 * k);
        read.push_back(10000);
        expectOneCurve(read, K90Path);
    }
    // The linearized curve of a 2 in. arm on a 3 in. stroke (3.4 typed, its
    // whole inches taken) at 40 %: the arm turns 39.67 degrees below the
    // parallel at 0 % and 59.51 above it at 100 %, so that equal steps of
    // travel give wider steps of output at the ends than in the middle.
    for (int box : { Editor::Step1Check, Editor::Step2Check, Editor::Step3Check }) {
        editor().controlAs<QAbstractButton>(box)->click();
    }
    type(Editor::ArmLengthEdit, QStringLiteral("2.0"));
    editor().controlAs<QAbstractButton>(Editor::Step4Check)->click();
    type(Editor::StrokeLengthEdit, QStringLiteral("3.4"));
    type(Editor::PositionEdit, QStringLiteral("40"));
    click(editor(), Editor::CalculateButton);
    ASSERT_EQ(text(Editor::ErrorEdit), QStringLiteral("OK"));
    {
        SCOPED_TRACE("Calculate");
        expectOneCurve({ 0, 543, 1052, 1538, 2006, 2460, 2905, 3343, 3778, 4211, 4646, 5084, 5529, 5983, 6450, 6936,
                           7445, 7986, 8574, 9230, 10000 },
            K90Path);
    }
}

TEST_F(CharacterizationEditorTest, ALoadedCurveAndEqualPercentTwiceAreHeldAtTheRowsHundredthsEverywhere)
{
    showEditor();
    // A curve file of the device's linear curve with 30.114 at input 20 %
    // and 47.126 at 45 %, more digits than a row shows.
    Plot file;
    ConfigureCharInfoPlotControl(IPlotPtr(&file));
    for (int k = 0; k <= 20; ++k)
        file.ChannelByName(QStringLiteral("CharCurve"))->AddXY(5.0 * k, k == 4 ? 30.114 : k == 9 ? 47.126 : 5.0 * k);
    const QString path = tempPath(QStringLiteral("fine.curve"));
    file.SaveDataFile(path);

    click(editor(), Editor::DefaultButton);
    prompts().answerFile(path, QStringLiteral("Open Stroke Characterization"));
    click(editor(), Editor::LoadButton);
    ASSERT_TRUE(prompts().messages().empty());
    EXPECT_EQ(plotted()[4], 30.11);
    EXPECT_EQ(plotted()[9], 47.13);
    EXPECT_EQ(row(4), QStringLiteral("30.11"));
    EXPECT_EQ(row(9), QStringLiteral("47.13"));
    EXPECT_EQ(saved(QStringLiteral("loaded.curve")),
        std::vector<double>(
            { 0, 5, 10, 15, 30.11, 25, 30, 35, 40, 47.13, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100 }));
    {
        SCOPED_TRACE("Load");
        expectOneCurve({ 0, 500, 1000, 1500, 3011, 2500, 3000, 3500, 4000, 4713, 5000, 5500, 6000, 6500, 7000, 7500,
                           8000, 8500, 9000, 9500, 10000 },
            K90Path);
    }
    EXPECT_EQ(hexOf(213).back(), "16 D5 14 00 00 01 F4 03 E8 05 DC 0B C3 09 C4 0B B8 0D AC 0F A0 12 69");

    // Equal % at rangeability 30, clicked twice: the second click finds the
    // rows' texts as they are, and still holds the plot to them.
    click(editor(), Editor::EqualPercentButton);
    click(editor(), Editor::EqualPercentButton);
    EXPECT_EQ(plotted()[1], 0.62);
    EXPECT_EQ(plotted()[2], 1.35);
    EXPECT_EQ(row(1), QStringLiteral(" 0.62"));
    EXPECT_EQ(row(2), QStringLiteral(" 1.35"));
    EXPECT_EQ(saved(QStringLiteral("equal.curve")),
        std::vector<double>({ 0, 0.62, 1.35, 2.22, 3.25, 4.47, 5.91, 7.63, 9.66, 12.07, 14.92, 18.31, 22.32, 27.08,
            32.71, 39.4, 47.32, 56.71, 67.84, 81.03, 100 }));
    {
        SCOPED_TRACE("Equal % twice");
        expectOneCurve({ 0, 62, 135, 222, 325, 447, 591, 763, 966, 1207, 1492, 1831, 2232, 2708, 3271, 3940, 4732, 5671,
                           6784, 8103, 10000 },
            K90Path);
    }
    EXPECT_EQ(hexOf(213).back(), "16 D5 14 00 00 00 3E 00 87 00 DE 01 45 01 BF 02 4F 02 FB 03 C6 04 B7");
}

TEST_F(CharacterizationEditorTest, ASpinArrowStopsAtTheEndsOfTheRowsRange)
{
    showEditor();
    typeRow(12, QStringLiteral("100"));
    typeRow(3, QStringLiteral("0"));
    pressArrow(12, true);
    pressArrow(3, false);
    EXPECT_EQ(spin(12), 10000.0);
    EXPECT_EQ(spin(3), 0.0);
    EXPECT_EQ(row(12), QStringLiteral("100")) << "nothing stepped, nothing rewritten";
    EXPECT_EQ(row(3), QStringLiteral("0"));
    EXPECT_EQ(curveY(editor().plot(), 12), 100.0);
    EXPECT_EQ(curveY(editor().plot(), 3), 0.0);
    for (int mark : { Editor::PointMarks[11], Editor::PointMarks[2] }) {
        EXPECT_EQ(editor().controlAs<QLabel>(mark)->pixmap().toImage(), Pictures::load(139).toImage())
            << "no mark at " << mark;
    }
    // The arrows still step inside the range, a hundredth at a time.
    pressArrow(12, false);
    pressArrow(3, true);
    EXPECT_EQ(row(12), QStringLiteral("99.99"));
    EXPECT_EQ(row(3), QStringLiteral("0.01"));
    pressArrow(12, true);
    pressArrow(3, false);
    EXPECT_EQ(row(12), QStringLiteral("100"));
    EXPECT_EQ(row(3), QStringLiteral("0"));
    pressArrow(12, true);
    pressArrow(3, false);
    device().clearRequests();
    click(editor(), Editor::ApplyButton);
    EXPECT_EQ(joined(sent()), "201 word 0x74, 213, 245");
    EXPECT_EQ(hexOf(213).back().substr(3 * 9, 5), "00 00") << "row 3 at 0 %";
    EXPECT_EQ(hexOf(245).back().substr(3 * 7, 5), "27 10") << "row 12 at 100 %";
}

TEST_F(CharacterizationEditorTest, AHalfOfTheCurveWriteUnansweredIsReadBackAndThePageSaysWhatTheDeviceHolds)
{
    // The device holds the curve 0, 5, ..., 100 %; rows 2 and 12 (inputs 10
    // and 60 %) are typed as 8.29 and 100 and applied. A reply lost leaves
    // the device's half as it was; one garbled, cut short or for another
    // command comes after the device took it. The second half never follows
    // a first the device did not answer. The page reads the curve back: the
    // rows keep the curve as typed, which Apply sends again, Reset shows the
    // device's, and the note under the buttons says where they differ.
    const QString differs60 = QStringLiteral("The curve it holds is not the one shown: it differs at input 60 %. Apply "
                                             "sends the curve shown again; Reset shows the device's.");
    const QString differs10and60
        = QStringLiteral("The curve it holds is not the one shown: it differs at inputs 10 % and "
                         "60 %. Apply sends the curve shown again; Reset shows the device's.");
    const QString first = QStringLiteral("The device did not answer the first half of the curve. ");
    const QString second = QStringLiteral("The device did not answer the second half of the curve. ");
    const struct {
        const char* name;
        std::vector<std::pair<SimFault, int>> faults;
        const char* sent;
        QString note;
        const char* held2; // what the device holds at inputs 10 and 60 %, which Reset shows
        const char* held12;
    } cases[] = {
        { "both halves answered", {}, "201 word 0x74, 213, 245", QString(), " 8.29", "100.00" },
        { "first half lost", { { SimFault::NoResponse, 213 } }, "201 word 0x74, 213, 212, 244", first + differs10and60,
            "10.00", "60.00" },
        { "first half garbled", { { SimFault::CorruptChecksum, 213 } }, "201 word 0x74, 213, 212, 244",
            first + differs60, " 8.29", "60.00" },
        { "first half answered for another command", { { SimFault::WrongEcho, 213 } }, "201 word 0x74, 213, 212, 244",
            first + differs60, " 8.29", "60.00" },
        { "second half lost", { { SimFault::NoResponse, 245 } }, "201 word 0x74, 213, 245, 212, 244",
            second + differs60, " 8.29", "60.00" },
        // Taken with its reply cut short: the device holds the curve typed.
        { "second half cut short", { { SimFault::ShortReply, 245 } }, "201 word 0x74, 213, 245, 212, 244", QString(),
            " 8.29", "100.00" },
        // With the first half of the read lost too, no curve can come of the
        // second: it is not asked for, and the page says it does not know.
        { "first half lost and not read back", { { SimFault::NoResponse, 213 }, { SimFault::NoResponse, 212 } },
            "201 word 0x74, 213, 212",
            first
                + QStringLiteral("Its curve could not be read back, so it may not be the one shown. Apply sends the "
                                 "curve shown again."),
            "8.29", "100" },
    };
    std::array<uint16_t, 21> words {};
    for (int k = 0; k < 21; ++k)
        words[size_t(k)] = uint16_t(500 * k);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showSelection();
        deviceCurve(words);
        click(info(), Info::CustomizeButton);
        ASSERT_EQ(row(2), QStringLiteral("10.00"));
        typeRow(2, QStringLiteral("8.29"));
        typeRow(12, QStringLiteral("100"));
        device().clearRequests();
        for (const auto& [fault, command] : c.faults)
            SimTestHooks::faults(device()).inject(fault, 1, command);
        click(editor(), Editor::ApplyButton);
        EXPECT_EQ(joined(sent()), c.sent);
        EXPECT_EQ(editor().windowText(Editor::ApplyNoteText), c.note);
        // The rows and the plot keep the curve as typed: Apply sends it again.
        EXPECT_EQ(row(2), QStringLiteral("8.29"));
        EXPECT_EQ(row(12), QStringLiteral("100"));
        EXPECT_EQ(curvePoints(editor().plot()), 21);
        if (!c.note.isEmpty()) {
            device().clearRequests();
            click(editor(), Editor::ApplyButton);
            EXPECT_EQ(joined(sent()), "201 word 0x74, 213, 245");
            EXPECT_EQ(editor().windowText(Editor::ApplyNoteText), QString()) << "answered, the note goes";
            // The device's own words now: point k of 213/245's halves, as 212 and 244 give them.
            const auto held = [this](int k) {
                const QByteArray reply = device().respond(k < 10 ? 212 : 244, {});
                const int at = 4 + 2 * (k % 10);
                return int16_t((uint8_t(reply.at(at)) << 8) | uint8_t(reply.at(at + 1)));
            };
            EXPECT_EQ(held(2), 829);
            EXPECT_EQ(held(12), 10000);
        } else {
            // Reset brings back the curve the device holds.
            click(editor(), Editor::ResetButton);
            EXPECT_EQ(row(2), QLatin1String(c.held2));
            EXPECT_EQ(row(12), QLatin1String(c.held12));
        }
        m_app.reset();
    }
}

TEST_F(CharacterizationEditorTest, ResetAfterAnUnansweredHalfShowsTheCurveTheDeviceHolds)
{
    // Lost on its way the device keeps its curve; taken, its first half. A
    // curve that could not be read back is none the page knows: the curve
    // from before Apply may be gone from the device, and Reset shows none.
    // Once Reset shows the device's curve (or none), the note's words on the
    // curve are over; a stroke length left unanswered is still said.
    const QString strokeNote = QStringLiteral("The device did not answer the stroke length: Apply sends it again.");
    const struct {
        const char* what;
        SimFault fault;
        bool readBackLost;
        bool strokeLost;
        const char* row2;
        const char* row12;
    } cases[] = {
        { "lost on its way", SimFault::NoResponse, false, false, "10.00", "60.00" },
        { "answered for another command", SimFault::WrongEcho, false, false, " 8.29", "60.00" },
        { "garbled, the curve not read back", SimFault::CorruptChecksum, true, false, "", "" },
        { "lost, the curve not read back", SimFault::NoResponse, true, false, "", "" },
        { "lost on its way, with the stroke", SimFault::NoResponse, false, true, "10.00", "60.00" },
        { "lost, not read back, with the stroke", SimFault::NoResponse, true, true, "", "" },
    };
    std::array<uint16_t, 21> words {};
    for (int k = 0; k < 21; ++k)
        words[size_t(k)] = uint16_t(500 * k);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showSelection();
        deviceCurve(words);
        click(info(), Info::CustomizeButton);
        typeRow(2, QStringLiteral("8.29"));
        typeRow(12, QStringLiteral("100"));
        SimTestHooks::faults(device()).inject(c.fault, 1, 213);
        if (c.readBackLost)
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 212);
        if (c.strokeLost)
            SimTestHooks::faults(device()).injectOnMiscWordWrite(SimFault::NoResponse, 1, 0x74);
        click(editor(), Editor::ApplyButton);
        ASSERT_TRUE(editor().windowText(Editor::ApplyNoteText).contains(QStringLiteral("curve")));
        click(editor(), Editor::ResetButton);
        EXPECT_EQ(editor().windowText(Editor::ApplyNoteText), c.strokeLost ? strokeNote : QString());
        EXPECT_EQ(row(2), QLatin1String(c.row2));
        EXPECT_EQ(row(12), QLatin1String(c.row12));
        EXPECT_EQ(curvePoints(editor().plot()), *c.row2 ? 21 : 0);
        // Without a curve shown there is none to write: Apply sends the stroke alone.
        if (!*c.row2) {
            device().clearRequests();
            click(editor(), Editor::ApplyButton);
            EXPECT_EQ(joined(sent()), "201 word 0x74");
        }
        m_app.reset();
    }
}

TEST_F(CharacterizationEditorTest, ApplysNoteNamesTheInputsWhereTheDevicesCurveDiffersAndIsReadWholeUnderTheButtons)
{
    // The device holds the curve 0, 5, ..., 100 %; the first half of the
    // curve goes unanswered, with the stroke length or alone. The note sits
    // between the buttons and the linkage group: its longest forms, every
    // row differing or the curve not read back, beside the stroke, still
    // take no more lines than the note has.
    const QString longest = QStringLiteral(
        "The device did not answer the first half of the curve and the stroke length. The curve it holds is not the "
        "one shown: it differs at 19 inputs between 5 % and 95 %. Apply sends both again; Reset shows the device's.");
    const QString notRead = QStringLiteral(
        "The device did not answer the first half of the curve and the stroke length. Its curve could not be read "
        "back, so it may not be the one shown. Apply sends both again.");
    // The first and the last row alone: the note names their inputs, not
    // the rows between.
    const QString ends = QStringLiteral(
        "The device did not answer the first half of the curve. The curve it holds is not the one shown: it differs "
        "at inputs 5 % and 95 %. Apply sends the curve shown again; Reset shows the device's.");
    const auto onlyAt = [](int input) {
        return QStringLiteral("The device did not answer the first half of the curve. The curve it holds is not the "
                              "one shown: it differs at input %1 %. Apply sends the curve shown again; Reset shows "
                              "the device's.")
            .arg(input);
    };
    const struct {
        const char* what;
        std::vector<int> rows; // typed as 1 % more than the device holds
        bool strokeLost;
        bool readBackLost;
        QString note;
    } cases[] = {
        { "every row, with the stroke", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 }, true,
            false, longest },
        { "not read back, with the stroke", { 2 }, true, true, notRead },
        { "the first and the last row", { 1, 19 }, false, false, ends },
        // Each end of the rows alone: a read-back that skipped it would take
        // the device's curve for the one typed and say nothing.
        { "the first row alone", { 1 }, false, false, onlyAt(5) },
        { "the last row alone", { 19 }, false, false, onlyAt(95) },
    };
    std::array<uint16_t, 21> words {};
    for (int k = 0; k < 21; ++k)
        words[size_t(k)] = uint16_t(500 * k);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showSelection();
        deviceCurve(words);
        click(info(), Info::CustomizeButton);
        for (int k : c.rows)
            typeRow(k, QString::number(5 * k + 1));
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 213);
        if (c.strokeLost)
            SimTestHooks::faults(device()).injectOnMiscWordWrite(SimFault::NoResponse, 1, 0x74);
        if (c.readBackLost)
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 212);
        click(editor(), Editor::ApplyButton);
        auto* note = editor().controlAs<QLabel>(Editor::ApplyNoteText);
        EXPECT_EQ(note->text(), c.note);
        EXPECT_LE(note->heightForWidth(note->width()), note->height()) << "every line of the note is shown";
        EXPECT_LE(note->geometry().bottom(), editor().controlRect(Editor::LinkageGroup).top());
        m_app.reset();
    }
}

TEST_F(CharacterizationEditorTest, AGroupTheDeviceDoesNotAnswerShowsNoValueAndApplyWritesNothingOfItButTheRest)
{
    // The device holds the stroke 1.50 and the curve 0, 5, ..., 100 %. On
    // the editor's first showing one read goes unanswered: its group shows
    // no value without a mark, Apply writes the other groups and logs what
    // it did not send, and the next showing reads and shows it again.
    const QString noStroke = QStringLiteral("Write_Misc_cmd not sent: no Read_Valve_Travel_Cycle_Count reply");
    const QString noCurve
        = QStringLiteral("Write_Charact_cmd not sent: no custom curve read (Read_Charact_cmd, Read_Charact_cmd2)");
    const struct {
        int command;
        const char* group;
        const char* applied; // what Apply sends
        QString logged;
    } groups[] = {
        { 173, "stroke", "213, 245", noStroke },
        { 212, "curve, first half", "201 word 0x74", noCurve },
        { 244, "curve, second half", "201 word 0x74", noCurve },
        { 202, "position", "201 word 0x74, 213, 245", QString() },
        { 220, "unit", "201 word 0x74, 213, 245", QString() },
        { 246, "setting", "201 word 0x74, 213, 245", QString() },
    };
    const std::pair<SimFault, const char*> ways[] = { { SimFault::NoResponse, "no reply" },
        { SimFault::ShortReply, "a reply cut short" }, { SimFault::WrongEcho, "a reply for another command" } };
    std::array<uint16_t, 21> words {};
    for (int k = 0; k < 21; ++k)
        words[size_t(k)] = uint16_t(500 * k);
    for (const auto& g : groups) {
        for (const auto& [fault, way] : ways) {
            SCOPED_TRACE(std::string(g.group) + ", " + way);
            showSelection();
            deviceCurve(words);
            device().clearRequests();
            SimTestHooks::faults(device()).inject(fault, 1, g.command);
            click(info(), Info::CustomizeButton);
            const QString stroke = text(Editor::StrokeLengthEdit);
            EXPECT_EQ(stroke, g.command == 173 ? QString() : QStringLiteral("1.50"));
            EXPECT_EQ(row(1), g.command == 212 || g.command == 244 ? QString() : QStringLiteral(" 5.00"));
            EXPECT_EQ(row(19), g.command == 212 || g.command == 244 ? QString() : QStringLiteral("95.00"));
            EXPECT_EQ(curvePoints(editor().plot()), g.command == 212 || g.command == 244 ? 0 : 21);
            EXPECT_EQ(text(Editor::PositionEdit).isEmpty(), g.command == 202);
            EXPECT_EQ(text(Editor::StrokeUnitLabel).isEmpty(), g.command == 220);
            EXPECT_EQ(text(Editor::SettingEdit).isEmpty(), g.command == 246);
            for (int mark : { int(Editor::StrokeLengthMark), Editor::PointMarks[0], Editor::PointMarks[18] })
                EXPECT_EQ(editor().controlAs<QLabel>(mark)->pixmap().toImage(), Pictures::load(139).toImage())
                    << "no mark on a value not read";

            device().clearRequests();
            const qsizetype logged = logTexts().size();
            click(editor(), Editor::ApplyButton);
            EXPECT_EQ(joined(sent()), g.applied);
            const QStringList lines = logTexts().mid(logged);
            for (const QString& notSent : { noStroke, noCurve })
                EXPECT_EQ(lines.contains(notSent), notSent == g.logged) << notSent.toStdString();

            // Shown again, the group is read and shown again.
            click(editor(), Editor::BackButton);
            click(info(), Info::CustomizeButton);
            EXPECT_EQ(text(Editor::StrokeLengthEdit), QStringLiteral("1.50"));
            EXPECT_EQ(row(1), QStringLiteral(" 5.00"));
            EXPECT_FALSE(text(Editor::PositionEdit).isEmpty());
            m_app.reset();
        }
    }
}
