// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTranslator;

// Puts Qt's own texts (context menus of the text fields, file dialogs, standard buttons) in
// French, from Qt's installed translation qtbase_fr.qm. Returns the installed translator, owned
// by the application object, or null when the translation is not installed (Qt's texts then stay
// in English).
QTranslator* InstallQtFrenchTranslation();
