#pragma once
// Test fixtures: a fresh database file made from the installation's schema.
#include "plataforma/basedatos.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace prueba {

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
