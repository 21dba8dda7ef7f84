// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The 1990 spelling of French number words (the rectifications of the Conseil supérieur de la
// langue française): a hyphen between all the numerals of a number, "et" included
// (deux-cent-vingt-et-un), but none around the nouns million, milliard and the larger ones, nor
// around the article that follows them (trois millions deux-cent-mille, deux-cents millions d').
//
// `words`: the traditional words as ConvNbreLettresFr writes them; the trailing space or article
// stays as it is.
QString Spelling1990(QStringView words);

// True for the scale nouns that never take the 1990 hyphens (million, milliards, billion…).
bool IsScaleNoun(QStringView word);
