// SPDX-License-Identifier: GPL-3.0-or-later
// A core header that includes a widget header: the include check must fail on this folder.
#pragma once

#include <QString>
#include <QWidget>
