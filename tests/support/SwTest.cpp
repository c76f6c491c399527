/*
 * Gives each GoogleTest row its own surroundings. SetUp points XDG_STATE_HOME at a temporary
 * folder and installs the scripted prompts, the test clock and a hook that fails the row when one
 * handler runs inside another's exchange; TearDown undoes each of these. The own*Folder helpers
 * change STROKEWISE_HOME and TMPDIR only when asked, setting flags that TearDown reads to put them
 * back. TearDown checks for unused prompt answers before it uninstalls the prompts.
 */
#include "SwTest.h"

#include "ui/ControlRegistry.h"
#include "ui/HandlerGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

void SwTest::SetUp()
{
    ASSERT_TRUE(m_stateDir.isValid());
    // Whether the variable was set is kept apart from its value, so TearDown can unset it rather
    // than leave it set but empty.
    m_hadStateHome = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    m_oldStateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", m_stateDir.path().toLocal8Bit());
    Prompts::install(&m_prompts);
    TimerService::install(&m_clock);
    // A handler run inside another's exchange sends between its requests:
    // the row fails there, naming it, instead of hanging or crashing later.
    HandlerGuard::setInsideExchangeHook(
        [](const QString& where) { ADD_FAILURE() << where.toStdString() << " ran inside another handler's exchange"; });
}

QString SwTest::ownProgramFolder(std::initializer_list<const char*> definitions)
{
    const QString home = tempPath(QStringLiteral("program"));
    const QString dependencies = home + QStringLiteral("/Dependencies/");
    QDir().mkpath(dependencies);
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The tables the program reads at start-up, so it can start again here.
    for (const QString& table : QDir(program).entryList({ QStringLiteral("*.dlm"), QStringLiteral("*.tbl") }, QDir::Files)) {
        // QFile::copy does not overwrite an existing file, so each copy is preceded by a remove.
        QFile::remove(home + QLatin1Char('/') + table);
        QFile::copy(program + table, home + QLatin1Char('/') + table);
    }
    for (const char* name : definitions) {
        QFile::remove(dependencies + QLatin1String(name));
        EXPECT_TRUE(QFile::copy(program + QStringLiteral("Dependencies/") + QLatin1String(name),
            dependencies + QLatin1String(name)))
            << name;
    }
    // TearDown unsets this variable rather than restoring any earlier value.
    qputenv("STROKEWISE_HOME", home.toUtf8());
    m_ownProgramFolder = true;
    return dependencies;
}

QString SwTest::ownTemporaryFolder()
{
    const QString folder = tempPath(QStringLiteral("tmp"));
    QDir().mkpath(folder);
    // Only the first call saves TMPDIR; otherwise a second call in the same row would save this
    // folder, and TearDown would put it back.
    if (!m_ownTemporaryFolder) {
        m_hadTemporaryFolder = qEnvironmentVariableIsSet("TMPDIR");
        m_oldTemporaryFolder = qgetenv("TMPDIR");
    }
    qputenv("TMPDIR", folder.toLocal8Bit());
    m_ownTemporaryFolder = true;
    return folder;
}

QStringList SwTest::leftInTemporaryFolder() const
{
    // This is the same folder ownTemporaryFolder makes, and the listing includes hidden entries.
    return QDir(tempPath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

void SwTest::TearDown()
{
    if (m_ownProgramFolder)
        qunsetenv("STROKEWISE_HOME");
    if (m_ownTemporaryFolder) {
        if (m_hadTemporaryFolder)
            qputenv("TMPDIR", m_oldTemporaryFolder);
        else
            qunsetenv("TMPDIR");
    }
    EXPECT_EQ(m_prompts.pendingAnswers(), 0) << "queued prompt answers were never asked for";
    TimerService::install(nullptr);
    Prompts::install(nullptr);
    HandlerGuard::setLogHook(nullptr);
    HandlerGuard::setInsideExchangeHook(nullptr);
    ControlRegistry::instance().restoreAll();
    if (m_hadStateHome)
        qputenv("XDG_STATE_HOME", m_oldStateHome);
    else
        qunsetenv("XDG_STATE_HOME");
}

void SwTest::keepAsFuzzSeed(const QString& path, const QString& seedName)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/fuzz_seeds");
    QDir().mkpath(dir);
    const QString seed = dir + QLatin1Char('/') + seedName;
    // The old seed is removed first, because the copy would not replace an earlier seed of the
    // same name.
    QFile::remove(seed);
    QFile::copy(path, seed);
}
