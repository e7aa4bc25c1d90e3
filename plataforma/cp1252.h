#pragma once
// Windows-1252 text, the encoding of every file exchanged with the world outside the
// programs (configuration, report files, messages, personalised files).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace plataforma {

QString desdeCp1252(QByteArrayView bytes);
// Characters with no Windows-1252 byte become '?'.
QByteArray aCp1252(const QString &texto);
// The byte of one character, '?' when it has none.
char byteCp1252(char16_t caracter);
// Every character of the text has a Windows-1252 byte.
bool cabeEnCp1252(const QString &texto);

} // namespace plataforma
