// SPDX-License-Identifier: GPL-3.0-or-later
// Planted for the include check: a core knows no window, not even its own subsystem's.
#pragma once

#include "words/ui/WordsPanel.h"
