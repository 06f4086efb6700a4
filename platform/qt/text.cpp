/*
 * Converts by way of UTF-8 in both directions. Mnemonics are translated after decoding, one
 * character at a time, so a literal ampersand cannot become a mark: "~A & B" gives "&A && B".
 */
#include "platform/qt/text.h"

#include "platform/cp850.h"

namespace pmqt {

QString FromCp850(const std::string &text) { return QString::fromStdString(pm::Cp850ToUtf8(text)); }
std::string ToCp850(const QString &text) { return pm::Utf8ToCp850(text.toStdString()); }

QString MnemonicText(const std::string &cp850)
{
    QString in = FromCp850(cp850), out;
    for (QChar c : in) {
        if (c == QLatin1Char('~'))
            out += QLatin1Char('&');
        else if (c == QLatin1Char('&'))
            out += QStringLiteral("&&");
        else
            out += c;
    }
    return out;
}

} // namespace pmqt
