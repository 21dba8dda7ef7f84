// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalText.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Cli {
namespace {

// What iconv_open returns when it cannot convert.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));

// The locale's character set when it is neither UTF-8 nor ASCII; empty otherwise. Read once:
// QCoreApplication has set the C library's locale from the environment by then.
const std::string& EightBitCodeset()
{
    static const std::string codeset = [] {
        const char* name = nl_langinfo(CODESET);
        const std::string found = name != nullptr ? name : "";
        if (found.empty() || found == "UTF-8" || found == "utf8" || found == "ANSI_X3.4-1968" ||
            found == "ASCII")
            return std::string();
        return found;
    }();
    return codeset;
}

// Converts `size` bytes with `converter`; an input byte it cannot take is replaced by
// `replacement` and skipped.
std::string Convert(iconv_t converter, const char* data, std::size_t size, const char* replacement)
{
    std::string out;
    std::vector<char> chunk(4096);
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
    while (inLeft > 0) {
        char* next = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t done = iconv(converter, &in, &inLeft, &next, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        if (done != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: a byte the encoding does not read (or a sequence cut short).
        out += replacement;
        ++in;
        --inLeft;
    }
    return out;
}

} // namespace

QString FromTerminal(const char* data, qsizetype size)
{
    const std::string& codeset = EightBitCodeset();
    if (codeset.empty())
        return QString::fromUtf8(data, size);
    const iconv_t converter = iconv_open("UTF-8", codeset.c_str());
    if (converter == NoConverter)
        return QString::fromUtf8(data, size);
    const std::string utf8 = Convert(converter, data, static_cast<std::size_t>(size), "\xEF\xBF\xBD");
    iconv_close(converter);
    return QString::fromStdString(utf8);
}

std::string ToTerminal(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string& codeset = EightBitCodeset();
    if (codeset.empty())
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const iconv_t converter = iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8");
    if (converter == NoConverter)
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::string out = Convert(converter, utf8.constData(), static_cast<std::size_t>(utf8.size()), "?");
    iconv_close(converter);
    return out;
}

QStringList ArgumentsFromTerminal(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(FromTerminal(argv[i], static_cast<qsizetype>(std::strlen(argv[i]))));
    return arguments;
}

} // namespace Cli
