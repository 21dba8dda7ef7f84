// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPlainTextEdit;
class QWidget;

// A read-only text area of a result panel, `lines` lines high, named `name`; Tab leaves it.
QPlainTextEdit* ResultArea(QWidget* parent, const char* name, int lines);
