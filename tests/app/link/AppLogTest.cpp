/*
 * Tests that AppLog stamps each line with the test clock's time and four blanks, appends lines as
 * UTF-8 in call order, and drops a line without error when its folder cannot be made.
 */
#include "AppLog.h"
#include "SwTest.h"

#include <QDir>
#include <QFile>

namespace
{

class AppLog_ : public SwTest
{
protected:
    QByteArray contents() const
    {
        QFile file(AppLog::filePath());
        // A log that cannot be opened reads as empty, so a missing file compares like an empty
        // one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(AppLog_, LinesAreStampedAppendedAndKeptInCallOrder)
{
    EXPECT_EQ(AppLog::filePath(), stateDir() + "/Hollenby/Castovane/SerratXDClipwellLog.txt");
    AppLog log;
    log.WriteLog("first");
    log.WriteLog("");
    // 61'123 ms takes 09:05:00.000 to 09:06:01.123, the third line's stamp.
    clock().advance(61'123);
    log.WriteLog(QString::fromUtf8("K\u00B2 second"));
    EXPECT_EQ(contents(),
        QByteArray("20240203-090500-000    first\n"
                   "20240203-090500-000    \n"
                   "20240203-090601-123    K\xC2\xB2 second\n"));
}

TEST_F(AppLog_, ALogThatCannotBeWrittenLosesTheLineQuietly)
{
    // The state folder is a file: the log folder cannot be made.
    QFile blocker(tempPath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Pointing the state home at a plain file makes creating the log folder beneath it fail.
    qputenv("XDG_STATE_HOME", tempPath("blocked").toLocal8Bit());
    AppLog().WriteLog("lost");
    EXPECT_FALSE(QFile::exists(AppLog::filePath()));
}

TEST_F(AppLog_, AFolderRemovedBetweenTwoLinesIsMadeAgainForTheSecond)
{
    AppLog log;
    // Constructing the log makes no folder; each write makes it again if it is missing.
    EXPECT_FALSE(QDir(AppLog::folder()).exists());
    log.WriteLog("first");
    ASSERT_TRUE(QDir(AppLog::folder()).removeRecursively());
    log.WriteLog("second");
    EXPECT_EQ(contents(), QByteArray("20240203-090500-000    second\n"));
}
