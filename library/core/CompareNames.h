#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// One file of a comparison as its report names it: the tag the file keeps
// and the model it was recorded on (5 the larger, 6 the smaller, 0 a file
// that does not say).
struct ComparedFile {
    QString tag;
    uint8_t model = 0;
};

// How a comparison's report names what it compares.
struct CompareNames {
    // Each file's tag as the report prints it: the tag without the blanks a
    // device pads it with, "NO TAG" for a file without one, and each file's
    // model beside it ("PV-102 (K40)") when the files are of two models.
    QString tag1;
    QString tag2; // empty without file 2
    // The line every printed page runs under: the model of the files, both
    // models when they differ ("Strokewise  ·  K40 and K90 positioners"),
    // none while a file does not say its own ("Strokewise").
    QString runningHead;
    // What the proposed PDF name begins with: file 1's tag, and file 2's
    // after it where the two files are of other devices; each with its model
    // where the models differ. Never empty, never beginning with a
    // separator, no blank and no bracket ("PV-102-K40_PV-101-K90").
    QString pdfTag;

    // The running head of a report of a file that does not say its model.
    static inline const QString NoModelRunningHead = QStringLiteral("Strokewise");
};

// A tag as it begins a proposed report name, the one rule every report is
// named by: the tag as TrimmedTag gives it, any other blank or
// bracket a '-', a folder separator or control character a '_' ("NO TAG"
// gives "NO-TAG"). The name it begins never starts with a separator.
QString ReportNameTag(const QString& tag);
// A proposed report name without the separators ('_', '-', '.') it would
// begin with: a name of no tag starts with the report's own word.
QString WithoutLeadingSeparators(QString name);

// The one rule every compare report is named by: after the files compared,
// never the connected device. A file that does not say its model names none:
// the running head is then the plain "Strokewise", and beside such a file
// the other carries its own model after its tag.
CompareNames NameCompare(const ComparedFile& file1, const std::optional<ComparedFile>& file2);
