// SPDX-License-Identifier: GPL-3.0-or-later
// Planted for the include check: the number core sits below the engines that read numbers.
#pragma once

#include "words/core/WordsText.h"
