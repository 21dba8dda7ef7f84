// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/TypeCompil.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(TypeCompil, NamesSystemWordSizeAndToolchain)
{
    const QString text = TypeCompil();
    // The help and About texts show it as is: one line, system first.
    static const QRegularExpression form(
        QStringLiteral(R"(^[A-Z][A-Za-z]+ (32|64) bits \(Qt 6\.\d+\.\d+, (GCC|Clang) \d+\.\d+\.\d+\)$)"));
    EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
#if defined(Q_OS_LINUX) && QT_POINTER_SIZE == 8
    EXPECT_TRUE(text.startsWith(QStringLiteral("Linux 64 bits (Qt " QT_VERSION_STR ", ")))
        << text.toStdString();
#endif
}

} // namespace
