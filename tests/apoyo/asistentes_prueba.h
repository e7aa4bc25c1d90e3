#pragma once
// Test fixture for the assistants' windows: a fresh database with the code lists, a
// declaration of tax year 2008 that is not a sent one, a fixed clock and no box shown yet.
#include <QString>
#include <QTemporaryDir>
#include <functional>

class QDialog;

namespace formulario {
class ModeloDeclaracion;
}

namespace prueba {

// Opens the database in `carpeta` as the program's connection and sets the declaration in
// hand (period 2008, taxpayer `ruc` when given); the clock reads 15/03/2009.
void preparaAsistentes(const QTemporaryDir &carpeta, const QString &ruc = {});
// The same on the connection open already.
void declaracionDeAsistentes(const QString &ruc = {});

// Closes the connection and gives the clock back.
void terminaAsistentes();

// Opens the receipt editor of a new box-107 payer of document type 01, as the declaration
// `modelo` stands, and runs `accion` on it once it is shown.
void conComprobanteNuevo(formulario::ModeloDeclaracion &modelo, const std::function<void(QDialog *)> &accion);

} // namespace prueba
