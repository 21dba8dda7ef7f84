// SPDX-License-Identifier: GPL-3.0-or-later
// The version file's evaluation on any answer of the server: it never crashes, a page it offers
// to open is the checked download address or the history page, and nothing is shown unasked
// unless a version file announces a version.
#include "FuzzInput.h"

#include "app/core/VerMaJ.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const bool userAsked = input.flag();
    const QString outcome = input.text();
    const VerMaJTexts texts{QStringLiteral("1.5.2"),
                            QStringLiteral("à jour"),
                            QStringLiteral("nouvelle"),
                            QStringLiteral("impossible"),
                            QStringLiteral("Ok"),
                            QStringLiteral("Historique"),
                            QStringLiteral("Site"),
                            QStringLiteral("Fermer")};
    const QString history = QStringLiteral("https://example.invalid/Marvolentix_AffV.html");
    const VerMaJDecision decision = VrfVerMaJEvaluate(outcome, userAsked, texts, history);
    if (!decision.dialog)
        return 0;
    const VerMaJDialog& dialog = *decision.dialog;
    for (const QString* url : {&dialog.actionUrl, &dialog.cancelUrl, &dialog.alternateUrl})
        if (!url->isEmpty() && *url != history && !VerMaJSafeDownloadUrl(*url))
            std::abort();
    if (!userAsked && dialog.message != texts.newUpdate)
        std::abort();
    if (dialog.actionCaption.isEmpty())
        std::abort();
    return 0;
}
