// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "words/core/AmountCheck.h"
#include "words/core/AmountWords.h"

#include <QString>
#include <QStringList>

#include <optional>

// Which rule a difference between the words as written and the writer's breaks. They name what
// the writer shows; they write nothing themselves.

// Two words that differ by their plural s (or un and une): `base` is the one without it, and
// `expectedPlural` says whether the writer writes the s.
SpellingRule PluralRule(const QString& base, bool expectedPlural, const WordsUsage& usage);

// A run of words that differ otherwise: `written` and `expected` folded, `nextWritten` the
// written word after the run (empty at the end).
SpellingRule RegionRule(const QStringList& written,
                        const QStringList& expected,
                        const QString& nextWritten,
                        const WordsUsage& usage);

// What joins two words both sides have, when it differs: `left` and `right` are the writer's
// words, folded. Nothing when the difference breaks no rule (English hyphens, "d' euros").
std::optional<SpellingRule> JointRule(AmountWord::Joint written,
                                      AmountWord::Joint expected,
                                      const QString& left,
                                      const QString& right,
                                      const WordsUsage& usage);
