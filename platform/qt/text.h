// Texts between the platform and Qt: the platform's texts are CP850 with "~" marking a mnemonic,
// Qt's are Unicode with "&".
#pragma once

#include <QString>

#include <string>

namespace pmqt {

QString FromCp850(const std::string &text);
std::string ToCp850(const QString &text);
// "~Datei\tCtrl+D" -> "&Datei\tCtrl+D" ("&" doubled).
QString MnemonicText(const std::string &cp850);

} // namespace pmqt
