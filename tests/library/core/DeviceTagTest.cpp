// One tag rule wherever a tag is compared or named: the blanks and NULs
// around it are no part of it. A saved file keeps the tag so and reads it
// back so, a report's head prints it so, and the name a Save or Print
// proposes begins with it so.
#include "core/DeviceTag.h"

#include "RowName.h"

#include "core/CompareNames.h"
#include "core/ReportFrame.h"
#include "core/ResultFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct TagRow {
    const char* name;
    QString given; // as a device, a file or a report header holds it
    const char* tag; // as it is compared, kept in a file and printed
    const char* nameStem; // what a proposed file or report name begins with
    const char* shown; // as a page or report names a loaded file's tag
};

const TagRow TagRows[] = {
    { "padded by the device", QStringLiteral("PV-101  "), "PV-101", "PV-101", "PV-101" },
    { "blanks at both ends", QStringLiteral("  PV-101  "), "PV-101", "PV-101", "PV-101" },
    { "a tab in front", QStringLiteral("\tPV-101"), "PV-101", "PV-101", "PV-101" },
    { "NULs at both ends", QString::fromUtf16(u"\u0000PV-101\u0000\u0000", 9), "PV-101", "PV-101", "PV-101" },
    { "NULs and blanks mixed", QString::fromUtf16(u" \u0000 PV-7 \u0000", 9), "PV-7", "PV-7", "PV-7" },
    // What is inside stays: a blank between words is part of the tag.
    { "a blank inside", QStringLiteral(" A B "), "A B", "A-B", "A B" },
    { "separators only", QStringLiteral("--"), "--", "NO-TAG", "--" },
    { "blanks only", QStringLiteral("        "), "", "NO-TAG", "NO TAG" },
    { "NULs only", QString::fromUtf16(u"\u0000\u0000\u0000", 3), "", "NO-TAG", "NO TAG" },
    { "no tag", QString(), "", "NO-TAG", "NO TAG" },
    { "the tag of a run whose tag was not read", QStringLiteral(" TAG NOT READ "), "TAG NOT READ", "TAG-NOT-READ",
        "TAG NOT READ" },
};

class OneTagRule : public ::testing::TestWithParam<TagRow>
{
};

TEST_P(OneTagRule, ATagIsComparedKeptPrintedAndNamedWithoutTheBlanksAndNulsAroundIt)
{
    const TagRow& row = GetParam();
    const QString tag = QString::fromLatin1(row.tag);
    EXPECT_EQ(TrimmedTag(row.given), tag);
    // The file keeps the tag trimmed and reads back what it keeps.
    const std::vector<double> points = TagNamePoints(AutoString(row.given));
    EXPECT_EQ(points.size(), size_t(tag.size()));
    EXPECT_EQ(ResultFileTag(points).toQString(), tag);
    // A file an older program wrote keeps the tag as it was given: it reads
    // back as the same tag.
    std::vector<double> kept;
    for (const QChar c : row.given)
        kept.push_back(c.unicode());
    EXPECT_EQ(ResultFileTag(kept).toQString(), tag);
    EXPECT_EQ(ShownFileTag(row.given), QString::fromLatin1(row.shown));
    // A Save's name and a report's name begin alike.
    EXPECT_EQ(ProposedNameTag(row.given), QString::fromLatin1(row.nameStem));
    EXPECT_EQ(ProposedResultFileName(AutoString(row.given), QDateTime(QDate(2025, 11, 11), QTime(14, 7)),
                  QStringLiteral("stp")),
        QString::fromLatin1(row.nameStem) + QStringLiteral("_2025_11_11_14h_7m.stp"));
    if (*row.tag != '\0') {
        EXPECT_EQ(ReportFrame::defaultPdfName(row.given, QStringLiteral("_StepTestReport_"),
                      QDateTime(QDate(2025, 11, 11), QTime(14, 7))),
            QString::fromLatin1(row.nameStem) + QStringLiteral("_StepTestReport_2025_11_11_14h_7m"));
    }
    CReportHeader header;
    header.m_strTag = AutoString(row.given);
    header.m_strDeviceVersion = AutoString("3");
    EXPECT_EQ(ReportFrame::deviceLine(header),
        QStringLiteral("DEVICE TAG ID: ") + tag + QStringLiteral("           DEVICE VERSION: 3"));
    // A compare of the file beside one of the trimmed tag names one device.
    const CompareNames names = NameCompare(ComparedFile { row.given, 5 }, ComparedFile { tag, 5 });
    EXPECT_EQ(names.tag1, names.tag2);
    EXPECT_EQ(names.pdfTag, QString::fromLatin1(row.nameStem));
}

INSTANTIATE_TEST_SUITE_P(Tags, OneTagRule, ::testing::ValuesIn(TagRows),
    [](const ::testing::TestParamInfo<TagRow>& info) { return rowName(info.param.name); });

TEST(OneTagRule, OnlyTheTagOfARunWhoseTagWasNotReadSaysSo)
{
    EXPECT_TRUE(IsTagNotRead(QStringLiteral("TAG NOT READ")));
    EXPECT_TRUE(IsTagNotRead(QString::fromUtf16(u"  TAG NOT READ\u0000", 15)));
    EXPECT_FALSE(IsTagNotRead(QStringLiteral("TAG NOT READ 2")));
    EXPECT_FALSE(IsTagNotRead(QStringLiteral("tag not read")));
    EXPECT_FALSE(IsTagNotRead(QString()));
    EXPECT_FALSE(IsTagNotRead(QStringLiteral("NO TAG")));
}

} // namespace
