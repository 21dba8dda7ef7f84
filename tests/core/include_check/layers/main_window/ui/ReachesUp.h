// SPDX-License-Identifier: GPL-3.0-or-later
// Planted for the include check: the main window must not reach the application layer.
#pragma once

#include "app/ui/App.h"
