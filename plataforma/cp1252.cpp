#include "plataforma/cp1252.h"

namespace plataforma {

namespace {
// 0x80..0x9F; 0 where the code page defines no character (those bytes map to U+0080..U+009F).
constexpr char16_t kAltos[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
} // namespace

QString desdeCp1252(QByteArrayView bytes)
{
    QString texto;
    if (bytes.isEmpty()) {
        texto.reserve(0);
        return texto;
    }
    // One character for each byte, written in place (every line of a file passes here).
    texto = QString(bytes.size(), Qt::Uninitialized);
    char16_t *destino = reinterpret_cast<char16_t *>(texto.data());
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        *destino++ = (b >= 0x80 && b <= 0x9F && kAltos[b - 0x80] != 0) ? kAltos[b - 0x80] : char16_t(b);
    }
    return texto;
}

char byteCp1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == u || (kAltos[i] == 0 && u == 0x80 + i))
            return char(0x80 + i);
    return '?';
}

QByteArray aCp1252(const QString &texto)
{
    // One byte for each character, written in place (every report line passes here).
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char *destino = bytes.data();
    for (QChar ch : texto)
        *destino++ = byteCp1252(ch.unicode());
    return bytes;
}

bool cabeEnCp1252(const QString &texto)
{
    return desdeCp1252(aCp1252(texto)) == texto;
}

} // namespace plataforma
