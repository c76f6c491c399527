#pragma once

#include "AppFrameTest.h"

#include "CNavigationView.h"
#include "HartCommandTable.h"
#include "SimFaults.h"
#include "SimTestHooks.h"

#include "calibration/CCalibrationMain.h"

#include "controls/SpinEditBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include <cctype>
#include <string>

// The program against a simulated positioner of either model, with the ways a
// write goes unanswered and the requests the device received in a form a
// test can compare with literal text.
class UnansweredWritePages : public AppFrameTest
{
public:
    // One way a write goes unanswered, and whether the device took it: a
    // write lost on its way never reached it; one whose reply came garbled,
    // cut short or for another command was taken.
    struct Way {
        SimFault fault;
        const char* name;
        bool taken;
    };
    static constexpr Way Ways[] = {
        { SimFault::NoResponse, "never_heard", false },
        { SimFault::CorruptChecksum, "reply_garbled", true },
        { SimFault::ShortReply, "reply_cut_short", true },
        { SimFault::WrongEcho, "reply_for_another_command", true },
    };

    // The write a fault is put on: a command, or one Misc variable of Write_Misc.
    struct Target {
        enum class Misc { None, Byte, Word, Long };
        int command = 0;
        Misc misc = Misc::None;
        uint8_t address = 0;

        static Target of(int command) { return { command, Misc::None, 0 }; }
        static Target miscByte(uint8_t address) { return { 201, Misc::Byte, address }; }
        static Target miscWord(uint8_t address) { return { 201, Misc::Word, address }; }
        static Target miscLong(uint8_t address) { return { 201, Misc::Long, address }; }
    };

    // Types into a spin's field and leaves it, as the user does.
    static void typeInSpin(SpinEditBox* spin, const QString& typed)
    {
        auto* field = spin->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        for (const QChar c : typed) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &key);
        }
        emit field->editingFinished();
    }

    // The zero supply page (K40) shown from the calibration, the device
    // holding span 26000, full 29000 and zero 3000, its count read as 20000
    // and then 2500.
    void showZeroSupplyAtACount()
    {
        positioner().setMiscWord(0x66, 26000);
        positioner().setMiscWord(0x64, 3000);
        positioner().setMiscWord(0x65, 29000);
        page<CCalibrationMain>().StopTimers();
        app().ReplaceView("CCalibrationZeroSupply")->ActivatePage();
        const auto count = [this](uint16_t value) {
            const char data[10]
                = { char(238), 0, char(0x67), char(value >> 8), char(value & 0xFF), char(254), 0, 0, 0, 0 };
            QByteArray reply;
            reply.append(char(200)).append(char(12)).append('\0').append('\0').append(QByteArray(data, 10));
            SimTestHooks::scriptReply(positioner(), 200, reply);
        };
        count(20000);
        clock().advance(1000);
        count(2500);
        clock().advance(20000);
    }

    static std::string nameOf(std::string text)
    {
        for (char& ch : text)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return text;
    }

protected:
    static constexpr const char* Movement
        = "The following procedure will cause closure member movement. Do you wish to continue?";
    static constexpr const char* NoResultToSave = "There is no result to save. Run the test or load a file first.";
    static constexpr const char* NoResultToPrint = "There is no result to print. Run the test or load a file first.";

    const char* pathOf(SimModel model) const { return model == SimModel::K90 ? K90Path : K40Path; }

    // Start-up on `model` past its first reads, then the page of `code` shown.
    void startOn(SimModel model, int code)
    {
        m_path = pathOf(model);
        start({ QStringLiteral("/d") + QString::fromLatin1(m_path) });
        clock().advance(2000);
        select(code);
        clock().advance(1000);
    }
    void select(int code)
    {
        tree().SelectItem(tree().itemForCode(code));
        processEvents();
    }
    SimulatedPositioner& positioner() { return device(m_path); }

    // The next `times` exchanges of the target get `fault`.
    void inject(const Target& target, SimFault fault, int times = 1)
    {
        SimFaults& faults = SimTestHooks::faults(positioner());
        switch (target.misc) {
        case Target::Misc::None:
            faults.inject(fault, times, target.command);
            break;
        case Target::Misc::Byte:
            faults.injectOnMiscByteWrite(fault, times, target.address);
            break;
        case Target::Misc::Word:
            faults.injectOnMiscWordWrite(fault, times, target.address);
            break;
        case Target::Misc::Long:
            faults.injectOnMiscLongWrite(fault, times, target.address);
            break;
        }
    }

    // A request as the tests name it: "202", "200 byte 0x92" for a Misc
    // read, "201 word 0x8e" for a Misc write, "233 start" or "233 stop".
    static QString describe(const SimRequest& request)
    {
        const auto at = [&](int k) { return k < request.bytes.size() ? uint8_t(request.bytes[k]) : uint8_t(0); };
        const auto hex = [](uint8_t v) { return QStringLiteral("0x%1").arg(v, 2, 16, QLatin1Char('0')); };
        // Read_Misc: [200][3][byte][word][long]; Write_Misc: [201][10][byte][value][word][value:2][long][value:4].
        if (request.command == 200 || request.command == 201) {
            const bool write = request.command == 201;
            const QString head = QString::number(request.command);
            if (at(2) != 238)
                return head + QStringLiteral(" byte ") + hex(at(2));
            if (at(write ? 4 : 3) != 246)
                return head + QStringLiteral(" word ") + hex(at(write ? 4 : 3));
            return head + QStringLiteral(" long ") + hex(at(write ? 7 : 4));
        }
        if (request.command == 233)
            return at(2) == 0 ? QStringLiteral("233 stop") : QStringLiteral("233 start");
        return QString::number(request.command);
    }

    // The requests the device received from the `from`-th on.
    QStringList sentFrom(size_t from)
    {
        QStringList out;
        const auto& requests = positioner().requests();
        for (size_t k = from; k < requests.size(); ++k)
            out << describe(requests[k]);
        return out;
    }
    // Only the writes among them.
    QStringList writesFrom(size_t from)
    {
        QStringList out;
        const auto& requests = positioner().requests();
        for (size_t k = from; k < requests.size(); ++k) {
            if (!HartCommandTable::IsReadCommand(requests[k].command))
                out << describe(requests[k]);
        }
        return out;
    }
    size_t mark() { return positioner().requests().size(); }
    int countFrom(size_t from, const QString& what) { return int(sentFrom(from).count(what)); }

    bool logged(const QString& line) const { return logTexts().contains(line); }

    const char* m_path = K90Path;
};
