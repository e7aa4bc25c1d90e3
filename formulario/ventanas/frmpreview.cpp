/*
 * A bare titled dialog with a check that a report file is present in the gsRutaRpt folder.
 */
#include "formulario/ventanas/frmpreview.h"

#include "common/estado_comun.h"
#include "plataforma/mensajes.h"

#include <QDir>
#include <QFileInfo>

frmPreview::frmPreview(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Presentación Preliminar"));
}

void frmPreview::pDesencripta(const QString &archivo, const QString &)
{
    // isFile() is false for a missing name and for a folder alike, so both bring the message.
    if (!QFileInfo(QDir(comun::estado().gsRutaRpt).filePath(archivo)).isFile())
        plataforma::Mensajes::mostrar(QStringLiteral("Archivo Físico del Reporte no Existe"),
                                      QStringLiteral("Error al Imprimir"), plataforma::Icono::Critico);
}
