// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The rule that every replacement of a primes file obeys, at the moment of replacing it (once the
// new file is complete on disk, just before it takes the old one's name): what is there now is
// looked at, and a file that would lose primes, or that is not a whole primes file of this
// program, is first kept beside under a name that says what it is and when it was set aside
// ("premiers (ancien, 50 847 534 nombres, 2027-01-04).txt"). When it cannot be kept, nothing is
// replaced. Whatever the checks made before the save (the file changed since it was read…), this
// one sees the file as it is when it goes.

// What is at a primes file's place now, as read from its first line and its size.
struct PrimesFileThere {
    enum class Kind {
        Nothing, // no file: nothing to lose
        Empty,   // a file of no bytes
        OwnFile, // this program's header ("Nombre de Nombres Premiers : N") over 2, 3, 5, 7…
        Foreign  // anything else: someone else's text, a file without the header
    };
    Kind kind = Kind::Nothing;
    // The count its header announces (OwnFile).
    quint64 count = 0;
    qint64 size = 0;
    // Its size is, to the byte, that of the file this program writes for `count` primes at its
    // primes per line: the header tells what it holds.
    bool whole = false;
};

// Reads the first line and the size of the file at `path` (a link's target). Never blocks on
// something that is not a regular file (that is Foreign, and the writer never replaces it).
PrimesFileThere PrimesFileThereNow(const QString& path);

// What the caller asks to keep beside, besides what the rule keeps anyway.
enum class KeepOldBeside {
    WhenLosing,     // only what the rule keeps: fewer primes, not a whole primes file of ours
    Always,         // whatever it holds, as "(ancien, …)": a file never read, read in part…
    AlwaysAsDamaged // whatever it holds, as "(endommagé)": a file found damaged
};

// Why the file there now is kept beside (None: it is replaced without a copy).
enum class KeptBecause { None, FewerPrimes, NotWhole, NotOurs, Asked, Damaged };

// The rule itself: nothing there, or an empty file, is never kept; a caller's ask comes first;
// then a file that is not ours, one whose header counts more primes than `newCount`, one that is
// not whole.
KeptBecause WhyKeepBeside(const PrimesFileThere& there, quint64 newCount, KeepOldBeside asked);

// The mark of the kept copy's name, in its parentheses: "endommagé", "ancien, 50 847 534 nombres,
// 2027-01-04" for a whole primes file of ours, "ancien, 2027-01-04" for anything else; the date is
// left out when `today` is not valid.
QString KeptBesideMark(KeptBecause why, const PrimesFileThere& there, QDate today);

// What a write asks of the rule, and what it found at its place and kept of it.
struct PrimesFileReplacement {
    KeepOldBeside keepOld = KeepOldBeside::WhenLosing;
    // Names the kept copy ("2027-01-04"); the program's day is the caller's.
    QDate today;
    // What was there at the moment of replacing (or of giving up for want of a copy).
    PrimesFileThere there;
    KeptBecause keptBecause = KeptBecause::None;
    // The kept copy, when one was made.
    QString keptPath;
    // It had to be kept and could not be: nothing was replaced (the write's cause says why).
    bool notKept = false;
    // The primes file's path is a link to a file that is not ours (its target, named here): it
    // is never written through, nothing was written.
    QString foreignLinkTarget;
};

// A symbolic link at `path` to an existing file that is not a primes file of this program (nor
// empty): that file is someone else's, never replaced through the link; its path. Nothing for no
// link, a link to a primes file of ours, or a link to nothing yet (the file to create).
std::optional<QString> PrimesFileForeignLinkTarget(const QString& path);

// Why nothing was written at `path`, a link to `target` (PrimesFileForeignLinkTarget), in French.
QString PrimesFileForeignLinkText(const QString& path, const QString& target);

// Applies the rule to the file at `target` about to be replaced by `newCount` primes: keeps it
// beside when it must. False when it had to be kept and could not (`replacement.notKept`, `error`
// the system's error number), or when `throughLink` (the primes file's path is a link to
// `target`) and `target` is not a primes file of ours (`replacement.foreignLinkTarget`): the
// caller then gives up.
bool KeepBesideIfLosing(const QString& target,
                        bool throughLink,
                        quint64 newCount,
                        PrimesFileReplacement& replacement,
                        int* error);
