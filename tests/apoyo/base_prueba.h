#pragma once
// Test fixtures: a fresh database file made from the installation's schema.
#include "plataforma/basedatos.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace prueba {

// A stored declaration of taxpayer 10012345678 (ANA PEREZ ROJAS, tax year 2008): box 203
// 1500, telephone 0145678, cash payment, the identification answered, one foreign-credit row.
inline const QString kDeclaracionGuardada = QStringLiteral(
    "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, NOMBRE, Apellido_p, Apellido_m, Nombre_1) "
    "  VALUES (6, '10012345678', 'ANA', 2, 'PEREZ', 'PEREZ', 'ROJAS', 'ANA');"
    "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado, cheque, bcolibrad, nrocheque) "
    "  VALUES ('10012345678', 6, '2008', '0794', 0, 0, ' ', ' ', ' ');"
    "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES "
    "  ('10012345678', 6, '2008', '0794', 0, '203', '1500'),"
    "  ('10012345678', 6, '2008', '0794', 0, '028', '0145678'),"
    "  ('10012345678', 6, '2008', '0794', 0, '552', '1'),"
    "  ('10012345678', 6, '2008', '0794', 0, '554', '0'),"
    "  ('10012345678', 6, '2008', '0794', 0, '871', '0'),"
    "  ('10012345678', 6, '2008', '0794', 0, '599', 'E'),"
    "  ('10012345678', 6, '2008', '0794', 0, '999', 'x');"
    "INSERT INTO F0863FEXT VALUES (6, '10012345678', '2008', '0794', '122', '0001', '15', NULL);");

// Path of a file of the source tree, e.g. rutaFuente("instalacion/esquema.sql").
QString rutaFuente(const QString &relativa);

// Creates `nombre` inside `carpeta`, loads the schema (and the seed lists when
// conListas), runs `sqlExtra`, and returns the file's path.
QString crearBase(const QTemporaryDir &carpeta, const QString &sqlExtra = {}, bool conListas = false,
                  const QString &nombre = QStringLiteral("DATOS.DB"));

// The same, opened.
std::unique_ptr<plataforma::BaseDatos> abrirBase(const QTemporaryDir &carpeta, const QString &sqlExtra = {},
                                                 bool conListas = false);

// The rows of a query as texts: each row's values joined by `separador`, NULL as "NULL".
QStringList filasTexto(plataforma::BaseDatos &base, const QString &sql, const QVariantList &parametros = {},
                       QChar separador = QLatin1Char('|'));

} // namespace prueba
