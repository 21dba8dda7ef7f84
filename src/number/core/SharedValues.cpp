// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/SharedValues.h"

#include "messages/core/Localisation.h"

namespace Shared {

// Only an exact match counts: a message with other case or added spaces is not recognised.
bool IsErrorText(QStringView text)
{
    return text == Localisation::Txt_ErrNbre() || text == Localisation::Txt_ErrBase();
}

} // namespace Shared
